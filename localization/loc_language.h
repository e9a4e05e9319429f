#pragma once

#include <string>

namespace localization {

// One language of a string table, as built from its four values; it never changes.
class LocLanguage {
 public:
  LocLanguage(std::string strFile, std::string iconLabel, std::string shortCode,
              std::string longName)
      : strFile_(std::move(strFile)),
        iconLabel_(std::move(iconLabel)),
        short_(std::move(shortCode)),
        long_(std::move(longName)) {}

  // The language's whole translation text, decoded (not a file name).
  const std::string& strFile() const { return strFile_; }
  // The frame label of its flag in the picker ("en_us").
  const std::string& iconLabel() const { return iconLabel_; }
  // The upper-case code that is stored and matched ("EN"); `short` in the tables.
  const std::string& shortCode() const { return short_; }
  // Its own name as the picker shows it ("English"); `long` in the tables.
  const std::string& longName() const { return long_; }

 private:
  std::string strFile_;
  std::string iconLabel_;
  std::string short_;
  std::string long_;
};

}  // namespace localization
