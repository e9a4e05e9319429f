/*
 * Turns one symbol's JSON object into a ReadSymbol. readSymbol turns away an empty name or a value
 * that is not an object, picks the kind by which member is there, and passes one MemberReader on
 * to readKind, so that a problem with the members counts against the whole symbol. A symbol is
 * returned only if that reader has no failure at the end.
 */
#include "runtime/art/symbol_reader.h"

#include "runtime/art/child_names.h"
#include "runtime/art/leaf_art.h"
#include "runtime/art/member_reader.h"

namespace rt {
namespace {

// The member that makes a symbol of each kind.
constexpr std::string_view kKinds[] = {"picture", "shape", "text", "frames"};

std::optional<ReadSymbol> readKind(std::string_view kind, MemberReader& reader, ReadSymbol read,
                                   FileProblems& problems, SvgPictures& pictures) {
  // An empty result from a reader gives none. Otherwise the art moves into read, whose sources
  // stay empty, since only a timeline has instances to place.
  const auto keep = [&read](auto art) -> std::optional<ReadSymbol> {
    if (!art) return std::nullopt;
    read.art = std::move(*art);
    return std::move(read);
  };
  if (kind == "picture") return keep(readPicture(reader, pictures));
  if (kind == "shape") return keep(readShape(reader));
  if (kind == "text") return keep(readText(reader));
  std::optional<ReadTimeline> timeline = readTimeline(reader, problems);
  if (!timeline || !checkChildNames(*timeline, reader.place(), problems)) return std::nullopt;
  read.sources = std::move(timeline->sources);
  read.art = std::move(timeline->timeline);
  return read;
}

}  // namespace

std::optional<ReadSymbol> readSymbol(const std::string& name, const ArtJson& json,
                                     FileProblems& problems, SvgPictures& pictures) {
  const std::string place = memberPath("symbols", name);
  if (name.empty()) {
    problems.add(place, "a symbol needs a name");
    return std::nullopt;
  }
  if (!json.is_object()) {
    problems.add(place, "a symbol must be an object, not " + describe(json));
    return std::nullopt;
  }
  MemberReader reader(json, place, problems);
  std::vector<std::string_view> kinds;
  for (std::string_view kind : kKinds) {
    if (reader.has(kind)) kinds.push_back(kind);
  }
  // The kinds are collected in the order of kKinds, so an object with "text" and "picture" is told
  // about "picture" and then "text"; a third kind would go unnamed.
  if (kinds.size() != 1) {
    reader.problem(kinds.empty()
                       ? "not a symbol: it needs \"picture\", \"shape\", \"text\" or \"frames\""
                       : "one symbol cannot be both " + inQuotes(kinds[0]) + " and " +
                             inQuotes(kinds[1]));
    return std::nullopt;
  }
  std::optional<ReadSymbol> read = readKind(
      kinds[0], reader, ReadSymbol{name, problems.file(), place, {}, {}}, problems, pictures);
  // Comes before the test of failed, so that a problem found while finishing still drops the
  // symbol.
  reader.finish();
  if (reader.failed()) return std::nullopt;
  return read;
}

}  // namespace rt
