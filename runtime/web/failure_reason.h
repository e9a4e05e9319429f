#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

namespace rt {

// The short reason a request failed, in the words the log and the game show: "refused",
// "timed out", "could not resolve host", ... `osErrno` tells a refused connection from a
// missing network; `maxAnswerBytes` names the size cap an over-large answer passed;
// `redirected` (the request followed a redirect) tells a redirect to a scheme that is not
// fetched from an answer that is no HTTP at all, which curl report alike.
std::string failureReason(CURLcode code, long osErrno, std::size_t maxAnswerBytes,
                          bool redirected = false);

// "answer over N bytes".
std::string answerTooLarge(std::size_t maxAnswerBytes);

}  // namespace rt
