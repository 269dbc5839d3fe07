// When a window was first painted: the moment its first paint event reaches any of its
// widgets, seen through an event filter on the application.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace bench {

class FirstPaint {
 public:
  using Clock = std::chrono::steady_clock;
  FirstPaint();
  ~FirstPaint();
  FirstPaint(const FirstPaint&) = delete;
  FirstPaint& operator=(const FirstPaint&) = delete;

  // Watches from now on for the first paint of the top-level window with this object name.
  void watch(const std::string& windowName);
  // The moment of that paint, nullopt until it came.
  std::optional<Clock::time_point> seen() const;

 private:
  class Filter;
  std::unique_ptr<Filter> filter_;
};

}  // namespace bench
