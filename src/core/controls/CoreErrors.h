#pragma once
// The error kinds the graphic and list helpers raise; each carries the text shown to the user.
#include <QString>
#include <stdexcept>

namespace core {

class Exception : public std::runtime_error {
public:
    explicit Exception(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

class EListError : public Exception {
    using Exception::Exception;
};
class EStreamError : public Exception {
    using Exception::Exception;
};
class EReadError : public EStreamError {
    using EStreamError::EStreamError;
};
class EInvalidGraphicOperation : public Exception {
    using Exception::Exception;
};
// A silent abort: handlers that catch errors to show them let this one pass quietly.
class EAbort : public Exception {
public:
    EAbort() : Exception(QStringLiteral("Operation aborted")) {}
};

} // namespace core
