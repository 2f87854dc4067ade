#pragma once

#include <QPointer>

namespace platform::ui {

// Releases a library-wide instance: the reference is cleared before the object goes, so a
// second release, or anything reached while it is destroyed, finds it empty.
template <typename T> void release(QPointer<T>& reference) {
    T* object = reference.data();
    reference = nullptr;
    delete object;
}

} // namespace platform::ui
