/*
 * Plays the desktop portal on a real message bus, so that a client's SaveFile conversation can be
 * tested without a dialog. The constructor starts a thread that connects, exports the object,
 * takes the portal's name and runs a main loop. Calls arrive on that thread, where they are
 * recorded and answered, while the test's thread reads the records and releases held Responses.
 * One mutex guards what both threads change or read during the run, and one condition variable
 * tells of the start and of each answer.
 */
#include "tests/device/fake_portal.h"

#include <chrono>

namespace rt::test {
namespace {

constexpr const char* kPortalName = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
// Bounds waitForAnswers, so that a client that never calls fails its test instead of hanging it.
constexpr auto kLongWhile = std::chrono::seconds(30);

// GDBus checks incoming arguments against this description, so answer can unpack them without
// testing their types.
constexpr const char* kIntrospection =
    "<node>"
    "  <interface name='org.freedesktop.portal.FileChooser'>"
    "    <method name='SaveFile'>"
    "      <arg type='s' name='parent_window' direction='in'/>"
    "      <arg type='s' name='title' direction='in'/>"
    "      <arg type='a{sv}' name='options' direction='in'/>"
    "      <arg type='o' name='handle' direction='out'/>"
    "    </method>"
    "  </interface>"
    "</node>";

// Consumes the error: the message is copied before the free, and the caller must not use the
// pointer again.
std::string take(GError* error) {
  std::string message = error ? error->message : "no reason given";
  if (error) g_error_free(error);
  return message;
}

std::optional<std::string> stringOption(GVariant* options, const char* key) {
  const char* value = nullptr;
  // "&s" lends a pointer into `options`, so the text is copied before the caller releases them. A
  // missing key and a value of another type both give nothing.
  if (!g_variant_lookup(options, key, "&s", &value)) return std::nullopt;
  return std::string(value);
}

// The portal's rule: the request of token T from :1.42 lives at .../request/1_42/T.
std::string requestPath(std::string sender, const std::string& token) {
  // Object path elements may hold only letters, digits and underscores, so the colon and the dots
  // of a unique name cannot stay.
  if (sender.starts_with(':')) sender.erase(0, 1);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

std::string replaced(std::string text, const std::string& token) {
  for (std::size_t at; (at = text.find("{token}")) != std::string::npos;)
    text.replace(at, 7, token);
  return text;
}

}  // namespace

FakePortal::FakePortal(const std::string& address, PortalBehaviour behaviour)
    : behaviour_(std::move(behaviour)), thread_([this, address] { run(address); }) {
  std::unique_lock lock(mutex_);
  // The predicate also covers a thread that finished its setup before this wait began, whose
  // notification would otherwise be missed.
  changed_.wait(lock, [this] { return started_; });
}

FakePortal::~FakePortal() {
  // The quit runs as a source on the portal's own context. Called directly from here, it could
  // come before g_main_loop_run and be lost; a source waits until the loop runs.
  GSource* quit = g_idle_source_new();
  g_source_set_callback(
      quit,
      [](gpointer loop) {
        g_main_loop_quit(static_cast<GMainLoop*>(loop));
        return G_SOURCE_REMOVE;
      },
      loop_, nullptr);
  g_source_attach(quit, context_);
  g_source_unref(quit);
  thread_.join();
  // Only after the join, as the thread uses the loop and the context until run returns.
  g_main_loop_unref(loop_);
  g_main_context_unref(context_);
}

void FakePortal::run(const std::string& address) {
  // GDBus delivers calls to the context that is the thread's default at registration, so this must
  // come first; otherwise they would go to the global context, which this loop does not run.
  g_main_context_push_thread_default(context_);
  GError* error = nullptr;
  GDBusNodeInfo* node = g_dbus_node_info_new_for_xml(kIntrospection, &error);
  connection_ = g_dbus_connection_new_for_address_sync(
      address.c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, nullptr, &error);
  if (!connection_) {
    problem_ = "cannot reach the bus: " + take(error);
  } else {
    g_dbus_connection_set_exit_on_close(connection_, FALSE);
    static const GDBusInterfaceVTable vtable = {&FakePortal::onMethodCall, nullptr, nullptr, {}};
    // The object is exported before the name is requested, so whoever sees the name can already
    // call it. A failed registration gives 0 and leaves its reason in `error` for the report
    // below.
    const guint registered = g_dbus_connection_register_object(
        connection_, kPortalPath, node->interfaces[0], &vtable, this, nullptr, &error);
    GVariant* owned = registered
                          ? g_dbus_connection_call_sync(
                                connection_, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                "org.freedesktop.DBus", "RequestName",
                                g_variant_new("(su)", kPortalName, 4u /* do not queue */),
                                G_VARIANT_TYPE("(u)"), G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error)
                          : nullptr;
    guint32 reply = 0;
    if (owned) {
      g_variant_get(owned, "(u)", &reply);
      g_variant_unref(owned);
    }
    // 1 means that the name is now owned. A name already taken is answered with another number and
    // no error, hence the number in the message.
    if (reply == 1) {
      ready_ = true;
    } else {
      problem_ = "cannot own " + std::string(kPortalName) + ": " +
                 (error ? take(error) : "answer " + std::to_string(reply));
    }
  }
  g_dbus_node_info_unref(node);
  {
    // ready_, problem_ and connection_ are written before this lock, and the constructor reads
    // started_ under the same mutex, so the test's thread may read them later without locking.
    std::lock_guard lock(mutex_);
    started_ = true;
  }
  changed_.notify_all();
  if (ready_) g_main_loop_run(loop_);
  if (connection_) g_object_unref(connection_);
  g_main_context_pop_thread_default(context_);
}

void FakePortal::onMethodCall(GDBusConnection*, const gchar*, const gchar*, const gchar*,
                              const gchar*, GVariant* parameters, GDBusMethodInvocation* invocation,
                              gpointer self) {
  static_cast<FakePortal*>(self)->answer(parameters, invocation);
}

void FakePortal::answer(GVariant* parameters, GDBusMethodInvocation* invocation) {
  const char* parent = nullptr;
  const char* title = nullptr;
  GVariant* options = nullptr;
  // The "&s" strings belong to `parameters`, but "@a{sv}" hands over a reference to the options
  // that has to be released.
  g_variant_get(parameters, "(&s&s@a{sv})", &parent, &title, &options);
  SaveFileCall call{g_dbus_method_invocation_get_sender(invocation),
                    parent,
                    title,
                    stringOption(options, "current_name"),
                    stringOption(options, "handle_token"),
                    {}};
  g_variant_unref(options);
  // Without a token the first call becomes fake0, as it is not recorded yet. calls() takes the
  // mutex, so it must not be held here.
  const std::string token = call.handleToken.value_or("fake" + std::to_string(calls().size()));
  call.handle = requestPath(call.sender, token);
  if (behaviour_.order == PortalBehaviour::Order::OnItsOwnPath)
    call.handle = std::string(kPortalPath) + "/request/old/" + std::to_string(calls().size() + 1);
  {
    std::lock_guard lock(mutex_);
    calls_.push_back(call);
  }

  const Response response{call.handle, token, call.sender};
  // With an error set no Response is sent or held, whatever the order says, yet the call still
  // counts as answered.
  if (!behaviour_.error.empty()) {
    g_dbus_method_invocation_return_dbus_error(invocation, behaviour_.error.c_str(),
                                               "the portal refuses");
  } else {
    using Order = PortalBehaviour::Order;
    if (behaviour_.order == Order::BeforeReturning) send(response);
    g_dbus_method_invocation_return_value(invocation, g_variant_new("(o)", call.handle.c_str()));
    if (behaviour_.order == Order::AfterReturning) send(response);
    if (behaviour_.order == Order::OnItsOwnPath || behaviour_.order == Order::WhenTold) {
      std::lock_guard lock(mutex_);
      held_.push_back(response);
    }
  }
  // What was sent is on its way before the test hears that it was.
  g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
  {
    // Counted after a held Response is stored, so a test that waits for the answer and then calls
    // sendHeldResponses finds it there.
    std::lock_guard lock(mutex_);
    ++answered_;
  }
  changed_.notify_all();
}

void FakePortal::send(const Response& response) {
  GVariant* parameters;
  if (behaviour_.wrongForm) {
    parameters = g_variant_new("(s)", "no");
  } else {
    GVariantBuilder results;
    g_variant_builder_init(&results, G_VARIANT_TYPE_VARDICT);
    if (behaviour_.uris) {
      std::vector<std::string> uris;
      for (const std::string& uri : *behaviour_.uris)
        uris.push_back(replaced(uri, response.token));
      // The pointers are taken in a second pass, since growing `uris` may move its strings.
      std::vector<const char*> list;
      for (const std::string& uri : uris)
        list.push_back(uri.c_str());
      list.push_back(nullptr);
      g_variant_builder_add(&results, "{sv}", "uris", g_variant_new_strv(list.data(), -1));
    }
    // This empties the builder, and emitting the signal takes over the floating value, so nothing
    // is released here.
    parameters = g_variant_new("(ua{sv})", behaviour_.response, &results);
  }
  // Held Responses go to the caller only: it listens on that path once it has heard of it.
  const bool held = behaviour_.order == PortalBehaviour::Order::OnItsOwnPath ||
                    behaviour_.order == PortalBehaviour::Order::WhenTold;
  g_dbus_connection_emit_signal(connection_, held ? response.destination.c_str() : nullptr,
                                response.path.c_str(), "org.freedesktop.portal.Request", "Response",
                                parameters, nullptr);
}

std::vector<SaveFileCall> FakePortal::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

bool FakePortal::waitForAnswers(std::size_t count) {
  std::unique_lock lock(mutex_);
  // The count runs from the start, so the wait for a second call passes 2.
  return changed_.wait_for(lock, kLongWhile, [&] { return answered_ >= count; });
}

void FakePortal::sendHeldResponses() {
  std::vector<Response> held;
  {
    std::lock_guard lock(mutex_);
    // Taken out under the lock and sent outside it, so the portal's thread is not held up and no
    // Response is sent twice.
    held.swap(held_);
  }
  for (const Response& response : held)
    send(response);
  g_dbus_connection_flush_sync(connection_, nullptr, nullptr);
}

}  // namespace rt::test
