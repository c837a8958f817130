/*
 * Reads the system clock and returns it as local calendar time with milliseconds.
 */
#include "engine/core/DeviceClock.h"

#include <chrono>
#include <ctime>

namespace pawlish {

DateTime RealDeviceClock::Now() const {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // localtime_r yields whole seconds only, so the milliseconds are taken from the same reading of
  // the clock.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return DateTime::FromCivil(CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                       local.tm_min, local.tm_sec, static_cast<int>(ms)});
}

}  // namespace pawlish
