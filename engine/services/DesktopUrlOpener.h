#pragma once
#include <string>
#include <utility>

#include "engine/services/UrlOpener.h"

namespace pawlish {

// Hands the address to `xdg-open` as its one argument: no shell ever sees it.
class DesktopUrlOpener : public UrlOpener {
 public:
  // `program` is looked up on PATH; tests point it at a recorder.
  explicit DesktopUrlOpener(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Open(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace pawlish
