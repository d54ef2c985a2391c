#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

// Only one program runs per user: a lock file and a local socket, both named "Stratana
// Class", in the user's runtime directory. A second start asks the first one to bring its
// window to the front.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kName = "Stratana Class";

    // `directory` empty: the user's runtime directory, else the temporary directory.
    explicit SingleInstance(const QString& name = kName, const QString& directory = {});

    // Takes the lock and listens for later starts; false when another instance holds it.
    bool Acquire();
    // Tells the running instance to show its window; false when it cannot be reached.
    bool ActivateRunning();

signals:
    void activationRequested();

private:
    QString socketPath_;
    QLockFile lock_;
    QLocalServer server_;
};
