#include "platform/engine/web_session.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <utility>
#include <string_view>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include "platform/files.h"
#include "platform/private_folder.h"
#include "platform/engine/web_downloads.h"
#include "platform/engine/web_drawing.h"
#include "platform/engine/web_sandbox.h"

namespace platform {

namespace {

WebKitWebContext* g_context = nullptr;
WebSessionFolders g_folders;

std::string CookieFile() { return g_folders.data + "/cookies.sqlite"; }

WebKitWebContext* MakeContext() {
  // Without them the engine would pick folders of its own, and the login would not reach the game.
  if (g_folders.data.empty() || g_folders.cache.empty()) g_error("The web session's folders were never given.");
  BeginWebSandboxCheck();
  // The session cookie and what the pages saved are the user's alone.
  KeepFolderPrivate(g_folders.data);
  KeepFolderPrivate(g_folders.cache);
  WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
      "base-data-directory", g_folders.data.c_str(), "base-cache-directory", g_folders.cache.c_str(), nullptr);
  // A certificate the system does not trust ends the load, with no way past it (web_view_recovery.h).
  webkit_website_data_manager_set_tls_errors_policy(manager, WEBKIT_TLS_ERRORS_POLICY_FAIL);
  WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(manager);
  webkit_cookie_manager_set_persistent_storage(cookies, CookieFile().c_str(), WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
  WebKitWebContext* made = webkit_web_context_new_with_website_data_manager(manager);
  g_object_unref(manager);
  RefuseDownloads(made);
  UseWebSandboxWherePossible(made);
  return made;
}

void DestroyWebViewsIn(GtkWidget* widget) {
  if (WEBKIT_IS_WEB_VIEW(widget)) {
    gtk_widget_destroy(widget);
    return;
  }
  if (!GTK_IS_CONTAINER(widget)) return;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* child = children; child != nullptr; child = child->next) DestroyWebViewsIn(GTK_WIDGET(child->data));
  g_list_free(children);
}

// In the sandbox, a web process runs below a bwrap that this process started and that ends with
// it. The bwrap around the engine's D-Bus proxy runs as long as this process does.
bool RunsEngineHelper(const char* bubblewrapPid) {
  std::string arguments;
  ReadWholeFile(std::string("/proc/") + bubblewrapPid + "/cmdline", arguments);
  return arguments.find("/WebKit") != std::string::npos;
}

// The engine's network and web processes that this process started and that still run.
bool EngineHelpersRunning() {
  const std::string parent = std::to_string(getpid());
  bool running = false;
  ForEachFolderEntry("/proc", [&](const dirent& entry) {
    if (std::atoi(entry.d_name) <= 0) return true;
    std::ifstream statFile(std::string("/proc/") + entry.d_name + "/stat");
    std::string stat;
    std::getline(statFile, stat);
    // "pid (comm) state ppid ...": the name may hold blanks, the last ')' ends it.
    const std::size_t open = stat.find('(');
    const std::size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close + 4 > stat.size()) return true;
    const std::string_view name(stat.data() + open + 1, close - open - 1);
    const char state = stat[close + 2];
    const std::string ppid = stat.substr(close + 4, stat.find(' ', close + 4) - (close + 4));
    running = ppid == parent && state != 'Z' &&
              (name.substr(0, 6) == "WebKit" || (name == "bwrap" && RunsEngineHelper(entry.d_name)));
    return !running;
  });
  return running;
}

}  // namespace

void SetWebSessionFolders(WebSessionFolders folders) { g_folders = std::move(folders); }

void PrepareForLoadsFrom(const std::string& address) {
  GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (uri == nullptr) return;
  // The engine checks for a proxy before it looks a name up.
  if (const char* host = g_uri_get_host(uri); host != nullptr && host[0] != '\0') {
    webkit_web_context_prefetch_dns(SharedWebContext(), host);
  }
  g_uri_unref(uri);
}

WebKitWebContext* SharedWebContext() {
  if (g_context == nullptr) g_context = MakeWebContextForWebDrawing(MakeContext);
  return g_context;
}

void LetWebSessionGo(std::chrono::milliseconds bound) {
  // With its last views gone, letting the context go ends the session: the engine closes its
  // databases, writes out the cookies and ends its helper processes.
  g_clear_object(&g_context);
  const auto deadline = std::chrono::steady_clock::now() + bound;
  while (EngineHelpersRunning() && std::chrono::steady_clock::now() < deadline) {
    // Runs the engine's own replies; the poll lets the loop notice a helper that ended quietly.
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(10000);
  }
}

void EndWebSession(std::chrono::milliseconds bound) {
  if (g_context == nullptr) return;
  GList* windows = gtk_window_list_toplevels();
  for (GList* window = windows; window != nullptr; window = window->next) DestroyWebViewsIn(GTK_WIDGET(window->data));
  g_list_free(windows);
  LetWebSessionGo(bound);
}

}  // namespace platform
