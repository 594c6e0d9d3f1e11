#pragma once

// Hands the pages of freed heap memory back to the system. The allocator keeps
// what a let-go song leaves between live blocks, and the next song's different
// size does not fit there: without this, a long session's memory still grows
// with each song heard, budget or not. Costs a walk of the heap.
void returnFreedMemory();
