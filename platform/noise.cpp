/*
 * Builds noise generators in blocks from GeAlloc, so Free runs the destructor itself before
 * releasing the block.
 */
#include <new>

#include "c4d_memory.h"
#include "c4d_noise.h"

C4DNoise* C4DNoise::Alloc(LONG seed) {
  void* memory = GeAlloc(sizeof(C4DNoise), __LINE__, __FILE__);
  return memory ? new (memory) C4DNoise(seed) : nullptr;
}

void C4DNoise::Free(C4DNoise*& noise) {
  if (noise) {
    noise->~C4DNoise();
    void* memory = noise;
    _GeFree(&memory);
  }
  noise = nullptr;
}
