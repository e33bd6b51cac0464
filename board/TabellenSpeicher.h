// Bump storage for the flip tables of one region: many small, trivially destructible
// records that live as long as the region record and are freed with it in one go.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

class TTabellenSpeicher {
 public:
  // Room for n default-initialised objects of T, aligned for T.
  template <typename T>
  T* Anlegen(size_t n) {
    static_assert(std::is_trivially_destructible_v<T>);
    void* p = Roh(n * sizeof(T), alignof(T));
    return new (p) T[n]();
  }

  void Freigeben() {
    bloecke_.clear();
    frei_ = 0;
    zeiger_ = nullptr;
  }

 private:
  static constexpr size_t kBlockGroesse = 64 * 1024;

  void* Roh(size_t bytes, size_t ausrichtung) {
    size_t versatz = (ausrichtung - reinterpret_cast<uintptr_t>(zeiger_) % ausrichtung) % ausrichtung;
    if (zeiger_ == nullptr || versatz + bytes > frei_) {
      size_t groesse = bytes + ausrichtung > kBlockGroesse ? bytes + ausrichtung : kBlockGroesse;
      bloecke_.push_back(std::make_unique<std::byte[]>(groesse));
      zeiger_ = bloecke_.back().get();
      frei_ = groesse;
      versatz = (ausrichtung - reinterpret_cast<uintptr_t>(zeiger_) % ausrichtung) % ausrichtung;
    }
    std::byte* p = zeiger_ + versatz;
    zeiger_ = p + bytes;
    frei_ -= versatz + bytes;
    return p;
  }

  std::vector<std::unique_ptr<std::byte[]>> bloecke_;
  std::byte* zeiger_ = nullptr;
  size_t frei_ = 0;
};
