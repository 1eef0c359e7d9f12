// Counts heap allocations made while counting is on; the test executable's global operator new
// is replaced by one that reports here (counting_allocator.cpp).
#pragma once

namespace counting_allocator {

void Start();
long Stop();  // allocations since Start

}  // namespace counting_allocator
