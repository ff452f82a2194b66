#pragma once
// No page of the program saves a file. Every download the engine starts for a page, in any view
// (an attachment, a link with a download attribute, clicked or scripted, a blob: address), is
// cancelled as it starts, before it has a file anywhere. When the player clicked a link to it
// (the engine's user gesture on the navigation that became the download), its address goes to the
// default browser, which asks the player as browsers do (http and https only); a download that a
// page's script started just ends.
//
//   RefuseDownloads(context);        // once, as the session's context is made
//   NoteClickedAddresses(view);      // for each view, as it is made

typedef struct _WebKitWebContext WebKitWebContext;
typedef struct _WebKitWebView WebKitWebView;

namespace platform {

// For the life of `context`.
void RefuseDownloads(WebKitWebContext* context);

// For the life of `view`: keeps the address of the navigation the player asked for last, so a
// download of it is known as clicked.
void NoteClickedAddresses(WebKitWebView* view);

}  // namespace platform
