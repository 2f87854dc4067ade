#pragma once

#include <QObject>
#include <functional>
#include <type_traits>
#include <utility>

namespace platform::ui {

// Runs one event handler. Whatever it throws ends here: a SilentAbort vanishes, every other
// exception goes to the library application's exception handling. Returns false when the
// handler did not complete.
bool runGuarded(const std::function<void()>& handler) noexcept;

// How many guarded handlers have not completed so far (a silent abort included): a caller
// compares the count before and after a step to learn whether a handler it set off failed.
unsigned long guardedFailures() noexcept;

namespace detail {

// Calls a handler with the signal's arguments when it takes them, otherwise with none. A
// function template of its own, so that the branch not taken is never compiled.
template <typename Handler, typename Receiver, typename... Args>
void callHandler(const Handler& handler, Receiver* receiver, Args&&... args) {
    if constexpr (std::is_member_function_pointer_v<Handler>) {
        if constexpr (std::is_invocable_v<const Handler&, Receiver*, Args...>)
            std::invoke(handler, receiver, std::forward<Args>(args)...);
        else
            std::invoke(handler, receiver);
    } else {
        if constexpr (std::is_invocable_v<const Handler&, Args...>)
            std::invoke(handler, std::forward<Args>(args)...);
        else
            std::invoke(handler);
    }
}

} // namespace detail

// Connects a signal to a handler through the guard, so that nothing the handler throws unwinds
// through Qt. The handler is a member function of the receiver or a callable; it takes either
// the signal's arguments or none. The connection ends with the receiver.
template <typename Sender, typename Signal, typename Receiver, typename Handler>
QMetaObject::Connection bind(Sender* sender, Signal signal, Receiver* receiver, Handler handler) {
    return QObject::connect(sender, signal, receiver, [receiver, handler](auto&&... args) {
        runGuarded(
            [&] { detail::callHandler(handler, receiver, std::forward<decltype(args)>(args)...); });
    });
}

} // namespace platform::ui
