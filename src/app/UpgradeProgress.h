#pragma once

#include "persistence/CDb.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <string>

// The progress line of a database upgrade: a small window that is not modal and shows the
// step that runs, under the wait cursor. It appears with the first line the upgrade
// reports and goes away with this object.
class UpgradeProgress {
public:
    UpgradeProgress() = default;
    ~UpgradeProgress();
    UpgradeProgress(const UpgradeProgress&) = delete;
    UpgradeProgress& operator=(const UpgradeProgress&) = delete;

    // The store's progress callback for the lifetime of this object.
    ProgressCallback Callback();
    void Show(const std::string& text);

private:
    std::unique_ptr<QWidget> window_;
    QPointer<QLabel> label_;
};
