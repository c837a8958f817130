#pragma once
// The driver's screen commands: boot the app as the window does, press a button's operation by
// name ("MainScreen.Play"), and read which screens are up.
#include <functional>
#include <string>

#include "engine/io/JsonRecord.h"

namespace pawlish {

class HeadlessGame;

class ScreenCommands {
 public:
  using Command = std::function<void(const Json&)>;
  using Registrar = std::function<void(const std::string& name, Command command)>;

  // Adds "boot", "press" and "ui"; `session` is the driver's current game, `emit` its output.
  static void Register(const Registrar& add, std::function<HeadlessGame*()> session,
                       std::function<void(const Json&)> emit);
  // What "boot" does: the app starts as the window starts it.
  static void Boot(HeadlessGame& session, bool sandboxAdverts = false);
  // The "ui" line's object for a game.
  static Json UiSnapshot(HeadlessGame& session);
  // Runs the operation behind `target`; throws CommandError when it is unknown or its popup is
  // not showing, and then nothing has changed.
  static void Press(HeadlessGame& session, const std::string& target, const Json& command);
};

}  // namespace pawlish
