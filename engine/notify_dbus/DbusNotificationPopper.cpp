/*
 * Shows desktop notifications over its own session-bus connection, with one worker thread doing
 * the sending. The constructor looks for a notification service that is running or can be started,
 * and only then sets connection_ and starts the worker; otherwise connection_ stays null and Show
 * refuses. Show appends to queue_ under mutex_, and Run takes messages out in order and passes
 * each to Send, which blocks for the reply with the lock released. The destructor lets the queue
 * drain and joins the worker before it closes the connection.
 */
#include "engine/notify_dbus/DbusNotificationPopper.h"

#include <dbus/dbus.h>

#include "engine/core/Log.h"

namespace pawlish {

namespace {

constexpr const char* SERVICE = "org.freedesktop.Notifications";
constexpr const char* PATH = "/org/freedesktop/Notifications";
constexpr int REPLY_TIMEOUT_MS = 5000;
constexpr int SHOWN_FOR_MS = -1;  // the server's default

}  // namespace

DbusNotificationPopper::DbusNotificationPopper(std::string appName) : appName_(std::move(appName)) {
  DBusError error;
  dbus_error_init(&error);
  // Private, so that this object may close it: libdbus forbids closing a shared connection.
  DBusConnection* connection = dbus_bus_get_private(DBUS_BUS_SESSION, &error);
  if (!connection) {
    Log::Info(std::string("Notifications: no desktop notification service (") +
              (dbus_error_is_set(&error) ? error.message : "no session bus") + "); notifications are not shown");
    dbus_error_free(&error);
    return;
  }
  // libdbus otherwise ends the whole process when a bus connection obtained this way drops.
  dbus_connection_set_exit_on_disconnect(connection, false);
  // A service started on demand has no owner yet but is activatable; either will do.
  const bool owned = dbus_bus_name_has_owner(connection, SERVICE, nullptr);
  bool activatable = false;
  if (!owned) {
    DBusMessage* ask = dbus_message_new_method_call("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                    "org.freedesktop.DBus", "ListActivatableNames");
    // Blocks the constructing thread for up to REPLY_TIMEOUT_MS. No reply leaves activatable
    // false, the same as a service that is not listed.
    DBusMessage* reply = ask ? dbus_connection_send_with_reply_and_block(connection, ask, REPLY_TIMEOUT_MS, nullptr) : nullptr;
    if (reply) {
      DBusMessageIter it, names;
      if (dbus_message_iter_init(reply, &it) && dbus_message_iter_get_arg_type(&it) == DBUS_TYPE_ARRAY) {
        dbus_message_iter_recurse(&it, &names);
        while (dbus_message_iter_get_arg_type(&names) == DBUS_TYPE_STRING) {
          const char* name = nullptr;
          dbus_message_iter_get_basic(&names, &name);
          if (name && std::string(name) == SERVICE) activatable = true;
          dbus_message_iter_next(&names);
        }
      }
      dbus_message_unref(reply);
    }
    if (ask) dbus_message_unref(ask);
  }
  if (!owned && !activatable) {
    Log::Info("Notifications: no desktop notification service on the session bus; notifications are not shown");
    // A private connection has to be closed before its last reference is dropped.
    dbus_connection_close(connection);
    dbus_connection_unref(connection);
    return;
  }
  connection_ = connection;
  // Started last: Run and Send use connection_ without the lock, so it must be set by now and stay
  // unchanged until the join.
  worker_ = std::thread([this] { Run(); });
}

DbusNotificationPopper::~DbusNotificationPopper() {
  {
    // Set under the lock, or the worker could test the condition, miss the notify and sleep for
    // good.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Joined before the close because Send may still be using the connection. Each queued message
  // can hold this up for REPLY_TIMEOUT_MS when the service does not answer.
  if (worker_.joinable()) worker_.join();
  if (connection_) {
    dbus_connection_close(connection_);
    dbus_connection_unref(connection_);
  }
}

bool DbusNotificationPopper::Show(const std::string&, const std::string& title, const std::string& text) {
  // True means queued, not shown: a later failure appears only in the log.
  if (!connection_) return false;
  {
    std::lock_guard lock(mutex_);
    queue_.push_back({title, text});
  }
  wake_.notify_all();
  return true;
}

void DbusNotificationPopper::Run() {
  for (;;) {
    Message message;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      // Tests the queue, not stopping_, so messages left at shutdown still go out before the
      // thread ends.
      if (queue_.empty()) return;  // stopping, and everything was sent
      message = std::move(queue_.front());
      queue_.pop_front();
    }
    Send(message);
  }
}

bool DbusNotificationPopper::Send(const Message& message) {
  DBusMessage* call = dbus_message_new_method_call(SERVICE, PATH, SERVICE, "Notify");
  if (!call) return false;
  // libdbus takes the address of each value, for strings the address of the pointer, hence the
  // named locals.
  const char* app = appName_.c_str();
  const dbus_uint32_t replaces = 0;
  const char* icon = "";
  const char* summary = message.title.c_str();
  const char* body = message.text.c_str();
  const dbus_int32_t timeout = SHOWN_FOR_MS;
  DBusMessageIter args, actions, hints;
  dbus_message_iter_init_append(call, &args);
  bool ok = dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &app) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_UINT32, &replaces) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &icon) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &summary) &&
            dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &body);
  // Notify's signature requires the actions and hints arrays even when empty, so each is opened
  // and closed with nothing inside.
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "s", &actions) &&
       dbus_message_iter_close_container(&args, &actions);
  ok = ok && dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &hints) &&
       dbus_message_iter_close_container(&args, &hints);
  ok = ok && dbus_message_iter_append_basic(&args, DBUS_TYPE_INT32, &timeout);
  if (!ok) {
    dbus_message_unref(call);
    return false;
  }
  DBusError error;
  dbus_error_init(&error);
  DBusMessage* reply = dbus_connection_send_with_reply_and_block(connection_, call, REPLY_TIMEOUT_MS, &error);
  dbus_message_unref(call);
  if (!reply) {
    Log::Warning(std::string("Notifications: the desktop did not show \"") + message.title + "\" (" +
                 (dbus_error_is_set(&error) ? error.message : "no answer") + ")");
    // Freed only after the log line, which reads error.message.
    dbus_error_free(&error);
    return false;
  }
  dbus_message_unref(reply);
  return true;
}

}  // namespace pawlish
