#pragma once

namespace pawlish {

// Authoring display switches of the salon; the salon content sets them off for play.
class DebugSettings {
 public:
  static DebugSettings& Instance();

  bool showNavigationFrames = true;  // path points show their frame pictures
  bool showSlotsBorders = true;      // stations' slot borders opaque, else transparent
  bool representConnections = true;  // carried; nothing reads it
};

}  // namespace pawlish
