// Counts what the test's own thread takes from the heap.
#pragma once

namespace rida::drive {

class AllocationCounter {
public:
    AllocationCounter();

    /// Since this counter was made.
    long count() const;

private:
    long _start;
};

}  // namespace rida::drive
