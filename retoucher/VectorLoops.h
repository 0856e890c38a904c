#pragma once
// The retoucher's pixel loops over whole pictures are written as plain loops
// that the compiler turns into wide operations. Marked with
// KELDORAN_VECTOR_CLONES, a loop is compiled twice, for AVX2 and for the base
// instruction set, and the loader picks the copy that the processor runs.
// The files holding such loops are compiled with full optimisation (see
// CMakeLists.txt).

#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define KELDORAN_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#endif
#endif

#ifndef KELDORAN_VECTOR_CLONES
#define KELDORAN_VECTOR_CLONES
#endif
