#include "runtime/art/json_document.h"

#include <set>
#include <string>
#include <vector>

#include "runtime/art/text_position.h"

namespace rt {
namespace {

// Follows the parse to find members given twice in one object, and names the object's place.
class RepeatedMembers {
 public:
  explicit RepeatedMembers(FileProblems& problems) : problems_(problems) {}

  bool operator()(int, ArtJson::parse_event_t event, ArtJson& parsed) {
    using Event = ArtJson::parse_event_t;
    switch (event) {
      case Event::object_start:
        enterValue();
        levels_.push_back({});
        break;
      case Event::array_start:
        enterValue();
        levels_.push_back({.array = true});
        break;
      case Event::object_end:
      case Event::array_end:
        if (!levels_.empty()) levels_.pop_back();
        break;
      case Event::key:
        if (!levels_.empty() && parsed.is_string()) memberNamed(parsed.get<std::string>());
        break;
      case Event::value:
        enterValue();
        break;
    }
    return true;
  }

 private:
  struct Level {
    bool array = false;
    int index = -1;
    std::string member;
    std::set<std::string> members;
  };

  void enterValue() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
  }

  void memberNamed(std::string name) {
    Level& level = levels_.back();
    if (!level.members.insert(name).second) {
      problems_.add(placeOfInnermost(), "member " + inQuotes(name) + " is given twice");
    }
    level.member = std::move(name);
  }

  // The path of the innermost object: the members and indices that lead to it.
  std::string placeOfInnermost() const {
    std::string place;
    for (std::size_t i = 0; i + 1 < levels_.size(); ++i) {
      if (levels_[i].array) {
        place += "[" + std::to_string(levels_[i].index) + "]";
      } else {
        if (!place.empty()) place += ".";
        place += levels_[i].member;
      }
    }
    return place;
  }

  FileProblems& problems_;
  std::vector<Level> levels_;
};

// nlohmann's message without its own prefix, which counts positions its own way.
std::string reasonOf(const ArtJson::parse_error& error) {
  const std::string message = error.what();
  const std::size_t prefix = message.find("parse error");
  if (prefix == std::string::npos) return message;
  const std::size_t colon = message.find(": ", prefix);
  return colon == std::string::npos ? message : message.substr(colon + 2);
}

}  // namespace

std::optional<ArtJson> readJsonDocument(std::string_view text, FileProblems& problems) {
  try {
    return ArtJson::parse(text.begin(), text.end(), RepeatedMembers(problems));
  } catch (const ArtJson::parse_error& error) {
    // `byte` counts the characters read, the last of them the one that broke the parse.
    const std::size_t offset = error.byte > 0 ? error.byte - 1 : 0;
    const TextPosition at = positionOf(text, offset);
    problems.add("", "line " + std::to_string(at.line) + ", column " + std::to_string(at.column) +
                         ": bad JSON: " + reasonOf(error));
  } catch (const ArtJson::exception& error) {
    problems.add("", std::string("bad JSON: ") + error.what());
  }
  return std::nullopt;
}

}  // namespace rt
