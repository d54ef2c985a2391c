#include "app/SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

QString InstanceDirectory(const QString& directory) {
    if (!directory.isEmpty())
        return directory;
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    return runtime.isEmpty() ? QDir::tempPath() : runtime;
}

} // namespace

SingleInstance::SingleInstance(const QString& name, const QString& directory)
    : socketPath_(InstanceDirectory(directory) + QLatin1Char('/') + name),
      lock_(socketPath_ + QStringLiteral(".lock")) {
    // The lock counts as stale only when its process is gone, never by its age: a program
    // runs for hours.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            socket->disconnectFromServer();
            socket->deleteLater();
            emit activationRequested();
        }
    });
}

bool SingleInstance::Acquire() {
    if (!lock_.tryLock(0))
        return false;
    // Holding the lock, a socket file left by a crashed run may be removed safely.
    QLocalServer::removeServer(socketPath_);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(socketPath_);
    return true;
}

bool SingleInstance::ActivateRunning() {
    QLocalSocket socket;
    socket.connectToServer(socketPath_);
    if (!socket.waitForConnected(2000))
        return false;
    socket.write("show");
    socket.waitForBytesWritten(2000);
    socket.disconnectFromServer();
    return true;
}
