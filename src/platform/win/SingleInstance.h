#pragma once
// One running copy per root: the first copy holds a lock file in the program's folder and listens for
// the copies started after it, which ask it to come to the front and end.
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

class QLocalServer;
class QLockFile;

namespace win {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // `key` names the program ("SAC"); the root is the one current at construction.
    explicit SingleInstance(const QString& key, QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when no other copy holds this root (decided on the first call; this copy then holds it).
    bool isFirst();
    // Asks the running copy to come to the front; true when the request was delivered.
    bool signalFirst();

    QString lockFileName() const { return m_lockPath; }
    QString serverName() const { return m_serverName; }

signals:
    void activationRequested();

private:
    void listen();

    QString m_lockPath;
    QString m_serverName;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer* m_server = nullptr; // child of this
    std::optional<bool> m_first;      // decided on the first isFirst()
};

} // namespace win
