#pragma once

namespace platform::ui {

// The busy cursor for the lifetime of the object, put back on every path out of the scope.
// Nested guards restore the cursor of the enclosing one.
class BusyCursor {
public:
    enum class Kind { Hourglass, SqlWait };

    explicit BusyCursor(Kind kind = Kind::Hourglass);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace platform::ui
