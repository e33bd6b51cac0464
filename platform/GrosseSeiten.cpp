// Large-page hint: madvise where the system has it, nothing elsewhere.
#include "platform/GrosseSeiten.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

void GrosseSeitenAnraten(void* anfang, size_t bytes) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
  const uintptr_t a = reinterpret_cast<uintptr_t>(anfang);
  const uintptr_t von = (a + kGrosseSeite - 1) & ~(kGrosseSeite - 1);
  const uintptr_t bis = (a + bytes) & ~(kGrosseSeite - 1);
  // Only a hint: a refusal leaves ordinary pages.
  if (von < bis) madvise(reinterpret_cast<void*>(von), bis - von, MADV_HUGEPAGE);
#else
  (void)anfang;
  (void)bytes;
#endif
}
