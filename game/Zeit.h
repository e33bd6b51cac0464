// A time as a signed 32-bit count of whole seconds, with its text form "h:mm:ss" or
// "m:ss". Hours come from a signed division, minutes from an unsigned division of the
// remainder, so negative counts show their hours and an unsigned minute part.
#pragma once

#include <compare>
#include <cstdint>
#include <string>

class TZeit {
 public:
  constexpr TZeit() = default;
  constexpr explicit TZeit(int32_t sekunden) : sekunden(sekunden) {}
  // 3600 h + 60 m + s.
  constexpr TZeit(int32_t stunden, int32_t minuten, int32_t sek)
      : sekunden(static_cast<int32_t>(3600u * static_cast<uint32_t>(stunden) + 60u * static_cast<uint32_t>(minuten) +
                                      static_cast<uint32_t>(sek))) {}

  // Parts of the count.
  constexpr int32_t Stunden() const { return sekunden / 3600; }
  constexpr int32_t Minuten() const {
    return static_cast<int32_t>(static_cast<uint32_t>(sekunden - 3600 * Stunden()) / 60u);
  }
  constexpr int32_t Sekunden() const {
    return static_cast<int32_t>(static_cast<uint32_t>(sekunden - 3600 * Stunden()) -
                                60u * static_cast<uint32_t>(Minuten()));
  }
  // Seconds times 1000; 64-bit, so that no count overflows.
  constexpr int64_t Millisekunden() const { return static_cast<int64_t>(sekunden) * 1000; }

  // "%2d:%02d:%02d" when forced or when the hours are not 0, else "%2d:%02d".
  std::string ZeitText(bool stundenErzwingen = false) const;

  // The count itself.
  constexpr int32_t Wert() const { return sekunden; }
  constexpr void SetzeWert(int32_t s) { sekunden = s; }
  constexpr TZeit& operator=(int32_t s) {
    sekunden = s;
    return *this;
  }

  friend constexpr bool operator==(const TZeit&, const TZeit&) = default;
  friend constexpr std::strong_ordering operator<=>(const TZeit&, const TZeit&) = default;

  // Sums wrap around like the 32-bit count they are.
  constexpr TZeit& operator+=(const TZeit& z) {
    sekunden = static_cast<int32_t>(static_cast<uint32_t>(sekunden) + static_cast<uint32_t>(z.sekunden));
    return *this;
  }
  friend constexpr TZeit operator+(TZeit a, const TZeit& b) { return a += b; }

 private:
  int32_t sekunden = 0;
};
