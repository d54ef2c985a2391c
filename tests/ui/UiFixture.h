#pragma once

#include "app/MainFrame.h"
#include "app/StratanaDoc.h"
#include "app/ViewAuswahl.h"
#include "support/RecordingPrompter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <memory>

// The program as it starts: a database directory with the initial database, the settings
// in a directory of their own, a scripted prompter, the document and the main frame.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the document on the directory and builds the frame; false when the start fails.
    bool Start();
    // Ends the run as killing the program would (no close procedure), then starts again.
    void Crash();
    // Closes the window (the close procedure), destroys it and starts again.
    void Restart();
    // The close procedure; true when the program ended.
    bool Close();

    template <class T> T* Find(const QString& name) {
        T* widget = frame->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    CDb& db() { return doc->Db(); }
    CViewAuswahl* view() { return frame->SelectionView(); }
    std::string DbDir() const { return dbDir.Path(); }
    // Projects in "Stratana.mdb" (what a save has written), -1 when unreadable.
    int SavedProjectCount();

    TempDir dbDir;
    TempDir settingsDir;
    RecordingPrompter prompter;
    std::unique_ptr<CStratanaDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};
