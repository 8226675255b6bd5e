#pragma once

#include <QUrl>

// The web engine's own side of the request gate (platform/WebEngine): a
// library of its own, which alone links the engine, loaded when the first
// web view is made, so a start that shows no web screen maps none of it.
//
// The entry point sets the gate on the engine's default profile, which the
// web view uses: every fetch for a page that fetchable() refuses is blocked
// and passed to blocked(). The rule and the log stay with the reader.
namespace WebRequestGate {

using Rule = bool (*)(const QUrl &);
using Report = void (*)(const QUrl &);
using Install = void (*)(Rule fetchable, Report blocked);

// The entry point's name in the library.
inline constexpr char INSTALL[] = "wendrelInstallWebRequestGate";

} // namespace WebRequestGate
