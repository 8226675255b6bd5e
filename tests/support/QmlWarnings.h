#pragma once

// Fails the running test on every warning that the QML engine or Qt prints
// once QML is loaded: binding loops, unknown properties, type errors, a Qt
// class refusing a call. Left alone are the reader's own categories
// (wendrel.*), its deliberate reports, which tests meet with
// QTest::ignoreMessage; the console of a web page the web engine shows; and
// the few lines of Qt's own modules listed in QmlWarnings.cpp.
//
// The fixtures that load QML install it (QuickFixture, ReaderWindow); a test
// that makes its own engine calls install() first. It must come after the
// test run has begun, over QtTest's own handler, which it passes every message
// on to; so a Qt warning that QTest::ignoreMessage expects still fails.
namespace QmlWarnings {

// Idempotent.
void install();

} // namespace QmlWarnings
