#pragma once

#include <gio/gio.h>

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace rt::test {

// What the fake portal does with a SaveFile call.
struct PortalBehaviour {
  enum class Order {
    AfterReturning,   // returns the request's handle, then sends its Response, as a real portal
    BeforeReturning,  // sends the Response before the call returns: the race the portal warns of
    OnItsOwnPath,     // returns a handle of its own, as portals before handle tokens did, and
                      // sends the Response there (to the caller only) when told
    WhenTold,         // returns the handle, and sends the Response (to the caller only) when
                      // told: a player who takes a while in the dialog
    Never,            // returns the handle and never answers: a dialog left open
  };
  Order order = Order::AfterReturning;
  std::uint32_t response = 0;
  // The results' "uris"; "{token}" in one stands for the call's handle token. None: no "uris".
  std::optional<std::vector<std::string>> uris;
  // SaveFile fails with this D-Bus error instead; empty: it does not.
  std::string error;
  // The Response carries a lone string instead of (ua{sv}).
  bool wrongForm = false;
};

// One SaveFile call as the portal received it.
struct SaveFileCall {
  std::string sender;  // the caller's unique name
  std::string parentWindow;
  std::string title;
  std::optional<std::string> currentName;
  std::optional<std::string> handleToken;
  std::string handle;  // the request path it returned
};

// The desktop portal's file chooser as a test needs it: a thread of its own with its own GLib
// main context and bus connection, owning org.freedesktop.portal.Desktop and exporting
// org.freedesktop.portal.FileChooser.SaveFile on /org/freedesktop/portal/desktop, which answers
// as its behaviour says through the Request's Response signal. The conversation on the bus is
// real; only the dialog is left out.
class FakePortal {
 public:
  // Starts it on the bus at `address` and waits until it owns the portal's name (or failed).
  FakePortal(const std::string& address, PortalBehaviour behaviour);
  ~FakePortal();
  FakePortal(const FakePortal&) = delete;
  FakePortal& operator=(const FakePortal&) = delete;

  // Whether it owns the portal's name; problem() says why not.
  bool ready() const { return ready_; }
  const std::string& problem() const { return problem_; }

  // The SaveFile calls so far.
  std::vector<SaveFileCall> calls() const;
  // Waits until `count` calls have been answered as the behaviour says (returned, and the
  // Response sent unless it is held back); false when that has not come in a long while.
  bool waitForAnswers(std::size_t count);
  // Sends the Responses that OnItsOwnPath and WhenTold hold back.
  void sendHeldResponses();

  // Handles one SaveFile call on the portal's thread.
  static void onMethodCall(GDBusConnection* connection, const gchar* sender, const gchar* path,
                           const gchar* interface, const gchar* method, GVariant* parameters,
                           GDBusMethodInvocation* invocation, gpointer self);

 private:
  // A Response to send: on which request path, for which token, and the caller it is for.
  struct Response {
    std::string path;
    std::string token;
    std::string destination;
  };

  void run(const std::string& address);
  void answer(GVariant* parameters, GDBusMethodInvocation* invocation);
  void send(const Response& response);

  PortalBehaviour behaviour_;
  GMainContext* context_ = g_main_context_new();
  GMainLoop* loop_ = g_main_loop_new(context_, FALSE);
  GDBusConnection* connection_ = nullptr;
  bool ready_ = false;
  std::string problem_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool started_ = false;
  std::vector<SaveFileCall> calls_;
  std::size_t answered_ = 0;
  std::vector<Response> held_;
  std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace rt::test
