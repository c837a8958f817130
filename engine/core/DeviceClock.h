#pragma once
#include "engine/core/DateTime.h"

namespace pawlish {

// The device's local wall clock.  Game code asks this, never the operating system, so tests
// and the driver can set and move time.
class DeviceClock {
 public:
  virtual ~DeviceClock() = default;
  virtual DateTime Now() const = 0;
};

class RealDeviceClock final : public DeviceClock {
 public:
  DateTime Now() const override;
};

class FakeDeviceClock final : public DeviceClock {
 public:
  explicit FakeDeviceClock(DateTime start = DateTime::FromCivil(2026, 1, 1, 12, 0, 0)) : now_(start) {}
  DateTime Now() const override { return now_; }
  void Set(DateTime t) { now_ = t; }
  void AdvanceSeconds(double s) { now_ = now_.AddSeconds(s); }

 private:
  DateTime now_;
};

}  // namespace pawlish
