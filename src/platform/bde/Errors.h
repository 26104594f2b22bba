#pragma once
#include <QString>
#include <stdexcept>

namespace bde {

// A failure of the database layer or engine; carries the engine's message as the screens show it.
class EDatabaseError : public std::runtime_error {
public:
    explicit EDatabaseError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

}  // namespace bde
