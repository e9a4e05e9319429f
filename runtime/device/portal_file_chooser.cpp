#include "runtime/device/portal_file_chooser.h"

#include <gio/gio.h>

#include <map>
#include <utility>

#include "runtime/debug_log.h"
#include "runtime/device/printable.h"

namespace rt {
namespace {

constexpr const char* kPortal = "org.freedesktop.portal.Desktop";
constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
constexpr const char* kFileChooser = "org.freedesktop.portal.FileChooser";
constexpr const char* kRequest = "org.freedesktop.portal.Request";
constexpr const char* kBus = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";
// Bounds the work of one poll, should the bus keep sending.
constexpr int kMostDispatches = 1000;

// While it lives, what GDBus starts on this thread answers in `context`, the chooser's own, which
// only poll() runs: so nothing of the bus ever happens in the middle of a frame.
class ContextScope {
 public:
  explicit ContextScope(GMainContext* context) : context_(context) {
    g_main_context_push_thread_default(context_);
  }
  ~ContextScope() { g_main_context_pop_thread_default(context_); }
  ContextScope(const ContextScope&) = delete;
  ContextScope& operator=(const ContextScope&) = delete;

 private:
  GMainContext* context_;
};

std::string messageOf(GError* error) {
  std::string message = error ? error->message : "no reason given";
  if (error) g_error_free(error);
  return message;
}

void dispatchWhatIsDue(GMainContext* context) {
  for (int i = 0; i < kMostDispatches && g_main_context_iteration(context, FALSE); ++i) {
  }
}

// The Request path the portal gives the question `token` from the connection `uniqueName`
// (":1.42" asks on .../request/1_42/TOKEN): known before the call returns, so that a Response
// that comes first is not missed.
std::string requestPathFor(const char* uniqueName, const std::string& token) {
  std::string sender = uniqueName ? uniqueName : "";
  if (sender.starts_with(':')) sender.erase(0, 1);
  for (char& c : sender) {
    if (c == '.') c = '_';
  }
  return std::string(kPortalPath) + "/request/" + sender + "/" + token;
}

bool isText(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

}  // namespace

struct PortalFileChooser::State {
  struct Question {
    std::string title;
    std::string proposedName;
    Reply reply;
    std::string requestPath;
    guint subscription = 0;
    bool sent = false;
  };
  // How a callback of the bus finds its question again.
  struct Ref {
    State* state;
    std::string token;
  };

  explicit State(const std::optional<std::string>& address);
  ~State();

  void ask(const std::string& title, const std::string& proposedName, Reply reply);
  // Asks the bus who owns the portal's name, starting the portal first if no one does, as a call
  // to it would.
  void lookUpPortal();
  // Calls `method` of the bus itself, answered in `done`.
  void callBus(const char* method, GVariant* parameters, const char* replyType,
               GAsyncReadyCallback done);
  void send(const std::string& token);
  void subscribe(Question& question, const std::string& token, const std::string& path);
  void answer(const std::string& token, Answer answer);
  // No portal can answer any more: every question is answered Unavailable, and so are later ones.
  void giveUp(const std::string& reason);
  // Every question is answered Unavailable with `reason`.
  void answerAll(const std::string& reason);
  void poll();

  static void onConnected(GObject* source, GAsyncResult* result, gpointer data);
  static void onPortalStarted(GObject* source, GAsyncResult* result, gpointer data);
  static void onOwnerFound(GObject* source, GAsyncResult* result, gpointer data);
  static void onOwnerChanged(GDBusConnection* connection, const gchar* sender, const gchar* path,
                             const gchar* interface, const gchar* signal, GVariant* parameters,
                             gpointer data);
  static void onSaveFileReturned(GObject* source, GAsyncResult* result, gpointer data);
  static void onResponse(GDBusConnection* connection, const gchar* sender, const gchar* path,
                         const gchar* interface, const gchar* signal, GVariant* parameters,
                         gpointer data);
  static void onClosed(GDBusConnection* connection, gboolean vanished, GError* error,
                       gpointer data);

  GMainContext* context = g_main_context_new();
  GCancellable* cancellable = g_cancellable_new();
  GDBusConnection* connection = nullptr;
  gulong closedHandler = 0;
  guint ownerWatch = 0;
  std::string portal;       // the unique name of the portal's owner; empty while not known
  bool lookingUp = false;   // the portal's owner is being asked for
  bool started = false;     // ...and the portal was started for it
  std::string unavailable;  // why no portal can answer; empty while one may
  std::map<std::string, Question> questions;  // by their handle token
  std::vector<std::pair<Reply, Answer>> ready;
  int asked = 0;
};

PortalFileChooser::State::State(const std::optional<std::string>& address) {
  if (!address) {
    unavailable = "there is no session bus";
    return;
  }
  ContextScope scope(context);
  g_dbus_connection_new_for_address(
      address->c_str(),
      static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                        G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
      nullptr, cancellable, &State::onConnected, this);
}

PortalFileChooser::State::~State() {
  g_cancellable_cancel(cancellable);
  {
    ContextScope scope(context);
    if (ownerWatch) g_dbus_connection_signal_unsubscribe(connection, ownerWatch);
    for (auto& [token, question] : questions) {
      if (question.subscription)
        g_dbus_connection_signal_unsubscribe(connection, question.subscription);
    }
  }
  questions.clear();
  // The cancelled calls come back, and the subscriptions hand back what they hold; a connection
  // that was being made comes too.
  dispatchWhatIsDue(context);
  if (connection) {
    g_signal_handler_disconnect(connection, closedHandler);
    // The last reference closes the connection without waiting for the bus.
    g_object_unref(connection);
  }
  g_object_unref(cancellable);
  g_main_context_unref(context);
}

void PortalFileChooser::State::ask(const std::string& title, const std::string& proposedName,
                                   Reply reply) {
  const std::string token = "brisolde" + std::to_string(++asked);
  questions[token] = Question{title, proposedName, std::move(reply)};
  if (!unavailable.empty()) {
    answer(token, {Outcome::Unavailable, {}, unavailable});
  } else if (!portal.empty()) {
    send(token);
  } else if (connection && !lookingUp) {
    lookUpPortal();
  }
}

void PortalFileChooser::State::lookUpPortal() {
  lookingUp = true;
  started = false;
  callBus("GetNameOwner", g_variant_new("(s)", kPortal), "(s)", &State::onOwnerFound);
}

void PortalFileChooser::State::callBus(const char* method, GVariant* parameters,
                                       const char* replyType, GAsyncReadyCallback done) {
  ContextScope scope(context);
  g_dbus_connection_call(connection, kBus, kBusPath, kBus, method, parameters,
                         G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, -1, cancellable, done,
                         this);
}

void PortalFileChooser::State::send(const std::string& token) {
  Question& question = questions.at(token);
  question.sent = true;
  if (!isText(question.title) || !isText(question.proposedName)) {
    answer(token, {Outcome::Unavailable, {}, "the title or the proposed name is not UTF-8 text"});
    return;
  }
  ContextScope scope(context);
  subscribe(question, token, requestPathFor(g_dbus_connection_get_unique_name(connection), token));
  GVariantBuilder options;
  g_variant_builder_init(&options, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&options, "{sv}", "handle_token", g_variant_new_string(token.c_str()));
  g_variant_builder_add(&options, "{sv}", "current_name",
                        g_variant_new_string(question.proposedName.c_str()));
  g_dbus_connection_call(connection, portal.c_str(), kPortalPath, kFileChooser, "SaveFile",
                         g_variant_new("(ssa{sv})", "", question.title.c_str(), &options),
                         G_VARIANT_TYPE("(o)"), G_DBUS_CALL_FLAGS_NONE, -1, cancellable,
                         &State::onSaveFileReturned, new Ref{this, token});
}

void PortalFileChooser::State::subscribe(Question& question, const std::string& token,
                                         const std::string& path) {
  question.requestPath = path;
  question.subscription = g_dbus_connection_signal_subscribe(
      connection, portal.c_str(), kRequest, "Response", path.c_str(), nullptr,
      G_DBUS_SIGNAL_FLAGS_NONE, &State::onResponse, new Ref{this, token},
      [](gpointer ref) { delete static_cast<Ref*>(ref); });
}

void PortalFileChooser::State::answer(const std::string& token, Answer answer) {
  auto found = questions.find(token);
  if (found == questions.end()) return;
  if (found->second.subscription) {
    ContextScope scope(context);
    g_dbus_connection_signal_unsubscribe(connection, found->second.subscription);
  }
  ready.emplace_back(std::move(found->second.reply), std::move(answer));
  questions.erase(found);
}

void PortalFileChooser::State::giveUp(const std::string& reason) {
  unavailable = reason;
  answerAll(reason);
}

void PortalFileChooser::State::answerAll(const std::string& reason) {
  std::vector<std::string> tokens;
  for (const auto& [token, question] : questions)
    tokens.push_back(token);
  for (const std::string& token : tokens)
    answer(token, {Outcome::Unavailable, {}, reason});
}

void PortalFileChooser::State::poll() {
  dispatchWhatIsDue(context);
  std::vector<std::pair<Reply, Answer>> handed = std::move(ready);
  ready.clear();
  for (auto& handedOver : handed)
    runGuarded("save dialog: an answer", [&] { handedOver.first(std::move(handedOver.second)); });
}

void PortalFileChooser::State::onConnected(GObject*, GAsyncResult* result, gpointer data) {
  State& state = *static_cast<State*>(data);
  GError* error = nullptr;
  GDBusConnection* connection = g_dbus_connection_new_for_address_finish(result, &error);
  if (!connection) {
    state.giveUp("cannot reach the session bus: " + messageOf(error));
    return;
  }
  state.connection = connection;
  // A bus that goes away must not end the game, as it would a shared connection.
  g_dbus_connection_set_exit_on_close(connection, FALSE);
  state.closedHandler =
      g_signal_connect(connection, "closed", G_CALLBACK(&State::onClosed), &state);
  // Watched before the owner is asked for, so that no change in between is missed.
  state.ownerWatch = g_dbus_connection_signal_subscribe(connection, kBus, kBus, "NameOwnerChanged",
                                                        kBusPath, kPortal, G_DBUS_SIGNAL_FLAGS_NONE,
                                                        &State::onOwnerChanged, &state, nullptr);
  state.lookUpPortal();
}

void PortalFileChooser::State::onPortalStarted(GObject* source, GAsyncResult* result,
                                               gpointer data) {
  State& state = *static_cast<State*>(data);
  GError* error = nullptr;
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (!reply) {
    state.lookingUp = false;
    state.giveUp("no portal on the session bus: " + messageOf(error));
    return;
  }
  g_variant_unref(reply);
  state.callBus("GetNameOwner", g_variant_new("(s)", kPortal), "(s)", &State::onOwnerFound);
}

void PortalFileChooser::State::onOwnerFound(GObject* source, GAsyncResult* result, gpointer data) {
  State& state = *static_cast<State*>(data);
  GError* error = nullptr;
  GVariant* owner = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  // A portal started on demand has no owner before its first call; it is started as that call
  // would.
  if (!owner && !state.started &&
      g_error_matches(error, G_DBUS_ERROR, G_DBUS_ERROR_NAME_HAS_NO_OWNER)) {
    g_error_free(error);
    state.started = true;
    state.callBus("StartServiceByName", g_variant_new("(su)", kPortal, 0u), "(u)",
                  &State::onPortalStarted);
    return;
  }
  state.lookingUp = false;
  if (!owner) {
    state.giveUp("no portal on the session bus: " + messageOf(error));
    return;
  }
  const char* name = nullptr;
  g_variant_get(owner, "(&s)", &name);
  state.portal = name;
  g_variant_unref(owner);
  std::vector<std::string> unsent;
  for (const auto& [token, question] : state.questions) {
    if (!question.sent) unsent.push_back(token);
  }
  for (const std::string& token : unsent)
    state.send(token);
}

void PortalFileChooser::State::onOwnerChanged(GDBusConnection*, const gchar*, const gchar*,
                                              const gchar*, const gchar*, GVariant* parameters,
                                              gpointer data) {
  State& state = *static_cast<State*>(data);
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(sss)"))) return;
  const char* previous = nullptr;
  g_variant_get(parameters, "(&s&s&s)", nullptr, &previous, nullptr);
  if (state.portal.empty() || state.portal != previous) return;
  // The dialogs were the old portal's; the next question finds the new one.
  state.portal.clear();
  state.answerAll("the portal went away while the dialog was open");
}

void PortalFileChooser::State::onSaveFileReturned(GObject* source, GAsyncResult* result,
                                                  gpointer data) {
  const std::unique_ptr<Ref> ref(static_cast<Ref*>(data));
  State& state = *ref->state;
  GError* error = nullptr;
  GVariant* returned = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, &error);
  if (!returned) {
    state.answer(ref->token,
                 {Outcome::Unavailable, {}, "the portal's SaveFile failed: " + messageOf(error)});
    return;
  }
  const char* handle = nullptr;
  g_variant_get(returned, "(&o)", &handle);
  // A portal older than the handle tokens answers on a path of its own; its Response comes
  // later, from the dialog.
  auto found = state.questions.find(ref->token);
  if (found != state.questions.end() && found->second.requestPath != handle) {
    debugLog("[runtime] save dialog: the portal answers on its own request path " +
             printable(handle));
    ContextScope scope(state.context);
    g_dbus_connection_signal_unsubscribe(state.connection, found->second.subscription);
    state.subscribe(found->second, ref->token, handle);
  }
  g_variant_unref(returned);
}

void PortalFileChooser::State::onResponse(GDBusConnection*, const gchar* sender, const gchar*,
                                          const gchar*, const gchar*, GVariant* parameters,
                                          gpointer data) {
  // Answering ends the subscription that owns `data`: what is needed is copied first.
  State& state = *static_cast<Ref*>(data)->state;
  const std::string token = static_cast<Ref*>(data)->token;
  if (!state.questions.contains(token)) return;
  // Anyone on the bus can send a Response to the predictable path; only the portal's is an answer.
  if (!sender || state.portal != sender) {
    debugLog("[runtime] save dialog: ignored a Response from " + printable(sender ? sender : "") +
             ", which is not the portal");
    return;
  }
  if (!g_variant_is_of_type(parameters, G_VARIANT_TYPE("(ua{sv})"))) {
    state.answer(token, {Outcome::Ended,
                         {},
                         std::string("the portal answered with the wrong form ") +
                             g_variant_get_type_string(parameters)});
    return;
  }
  guint32 response = 0;
  GVariant* results = nullptr;
  g_variant_get(parameters, "(u@a{sv})", &response, &results);
  Answer answer;
  if (response == 0) {
    answer.outcome = Outcome::Chosen;
    if (GVariant* uris = g_variant_lookup_value(results, "uris", G_VARIANT_TYPE_STRING_ARRAY)) {
      gsize count = 0;
      const gchar** list = g_variant_get_strv(uris, &count);
      for (gsize i = 0; i < count; ++i)
        answer.uris.emplace_back(list[i]);
      g_free(list);
      g_variant_unref(uris);
    }
  } else if (response == 1) {
    answer.outcome = Outcome::Cancelled;
  } else {
    answer.outcome = Outcome::Ended;
    answer.reason = "the portal ended the dialog with answer " + std::to_string(response);
  }
  g_variant_unref(results);
  state.answer(token, std::move(answer));
}

void PortalFileChooser::State::onClosed(GDBusConnection*, gboolean, GError* error, gpointer data) {
  static_cast<State*>(data)->giveUp(std::string("the session bus closed") +
                                    (error ? std::string(": ") + error->message : ""));
}

PortalFileChooser::PortalFileChooser(std::optional<std::string> busAddress)
    : state_(std::make_unique<State>(busAddress)) {}

PortalFileChooser::~PortalFileChooser() = default;

void PortalFileChooser::askWhereToSave(const std::string& title, const std::string& proposedName,
                                       Reply reply) {
  state_->ask(title, proposedName, std::move(reply));
}

void PortalFileChooser::poll() {
  state_->poll();
}

std::size_t PortalFileChooser::waiting() const {
  return state_->questions.size() + state_->ready.size();
}

bool PortalFileChooser::connected() const {
  return state_->connection && !state_->portal.empty() && state_->unavailable.empty();
}

}  // namespace rt
