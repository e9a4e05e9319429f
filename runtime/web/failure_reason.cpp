/*
 * Turns a curl error code into a few plain words for the log and the game. failureReason() picks
 * the phrase by code and hands a failed connection on to connectFailure(), which looks at the
 * system's errno. The size wording comes from answerTooLarge(), which the transfer also calls when
 * it cuts an answer itself. A code with no phrase of its own falls back to curl's text.
 */
#include "runtime/web/failure_reason.h"

#include <cerrno>

namespace rt {
namespace {

std::string connectFailure(long osErrno) {
  switch (osErrno) {
    case ECONNREFUSED:
      return "refused";
    case ENETUNREACH:
    case ENETDOWN:
    case EHOSTUNREACH:
      return "no network";
    case ETIMEDOUT:
      return "timed out";
    // An errno of 0, or one not listed above, gives the general phrase.
    default:
      return "could not connect";
  }
}

}  // namespace

std::string answerTooLarge(std::size_t maxAnswerBytes) {
  return "answer over " + std::to_string(maxAnswerBytes) + " bytes";
}

std::string failureReason(CURLcode code, long osErrno, std::size_t maxAnswerBytes,
                          bool redirected) {
  switch (code) {
    case CURLE_COULDNT_CONNECT:
      return connectFailure(osErrno);
    case CURLE_OPERATION_TIMEDOUT:
      return "timed out";
    case CURLE_COULDNT_RESOLVE_HOST:
      return "could not resolve host";
    case CURLE_COULDNT_RESOLVE_PROXY:
      return "could not resolve proxy";
    // Here curl itself enforced the cap; an answer cut by Transfer::collect() is named before this
    // function is asked.
    case CURLE_FILESIZE_EXCEEDED:
      return answerTooLarge(maxAnswerBytes);
    case CURLE_TOO_MANY_REDIRECTS:
      return "too many redirects";
    case CURLE_UNSUPPORTED_PROTOCOL:
      // The address was checked before it went out: unless a redirect led elsewhere, the
      // server sent bytes with no status line, which curl takes for an unallowed HTTP/0.9.
      return redirected ? "unsupported address" : "malformed answer";
    case CURLE_URL_MALFORMAT:
      return "malformed address";
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
      return "certificate not trusted";
    case CURLE_SSL_CONNECT_ERROR:
      return "secure connection failed";
    case CURLE_GOT_NOTHING:
      return "empty answer";
    case CURLE_WEIRD_SERVER_REPLY:
    case CURLE_BAD_CONTENT_ENCODING:
      return "malformed answer";
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
      return "connection lost";
    case CURLE_OUT_OF_MEMORY:
      return "out of memory";
    default:
      return curl_easy_strerror(code);
  }
}

}  // namespace rt
