#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rt {

// The desktop's save dialog, asked for through the desktop portal on a D-Bus bus
// (org.freedesktop.portal.FileChooser.SaveFile, answered by its Request's Response signal).
// Nothing here blocks the game: the bus is reached and every question goes out in the
// background, and answers are handed over only by poll(), which the game's loop runs between
// frames. The portal is outside the game, so its answers are checked, never trusted, and only the
// connection that owns the portal's name when it is asked may answer.
class PortalFileChooser {
 public:
  enum class Outcome {
    Chosen,       // the player chose a place: `uris` (none when the portal sent none)
    Cancelled,    // the player closed the dialog
    Ended,        // the dialog ended another way, or the answer was broken; `reason` says how
    Unavailable,  // no dialog: no bus, no portal on it, or the call failed; `reason` says which
  };
  struct Answer {
    Outcome outcome = Outcome::Unavailable;
    std::vector<std::string> uris;
    std::string reason;
  };
  using Reply = std::function<void(Answer)>;

  // Starts reaching the bus at `busAddress`, a D-Bus address; none: there is no bus, and every
  // question is answered Unavailable.
  explicit PortalFileChooser(std::optional<std::string> busAddress);
  // Questions not yet answered are dropped unanswered; a dialog that is open stays with the
  // desktop.
  ~PortalFileChooser();
  PortalFileChooser(const PortalFileChooser&) = delete;
  PortalFileChooser& operator=(const PortalFileChooser&) = delete;

  // Asks where to save a file, proposing the name `proposedName`, with the dialog's title
  // `title`. `reply` runs exactly once, from poll(), never from within this call.
  void askWhereToSave(const std::string& title, const std::string& proposedName, Reply reply);
  // Hands over the answers that have come in; never blocks.
  void poll();
  // Questions whose answer has not been handed over yet.
  std::size_t waiting() const;
  // Whether the bus is reached and the portal's owner on it known, so that a question goes out at
  // once.
  bool connected() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace rt
