#pragma once
// The fiscal printer component: every screen that prints a coupon, a reading or a non-fiscal receipt goes
// through it. Each operation runs the path of the selected model: a driver library call, a command string
// sent through a library, or a command file exchanged with an outside program.
#include "platform/ecf/Bibliotecas.h"
#include "platform/rtl/Currency.h"

#include <QObject>
#include <QString>

#include <functional>
#include <stdexcept>

namespace printers {

enum TECFModel : int {
    teNone,
    teBematech,
    teBematechII,
    teSweda,
    teSchalterSP,
    teSchalter30,
    teYanco,
    teDaruma,
    teUrano,
    teUrano2EFC,
    teDaruma2,
    teElgin,
    teBematech2100,
    teSwedaST120,
    teSwedaS7000,
    teEpson,
    teSwedaST200,
    teUrano1EFC,
};

using TUserEvent = std::function<void(int errorCode, const QString& msgError)>;

// Bad arguments and operations a model does not offer; nothing has been sent.
class EInvalidEntry : public std::runtime_error {
public:
    explicit EInvalidEntry(const QString& message)
        : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
};

// S without any occurrence of the one-character text Ch.
QString RetiraCaractere(const QString& s, const QString& ch);

class TPrgFisc : public QObject {
public:
    // The libraries are not owned; they must outlive the component.
    explicit TPrgFisc(const ecf::Bibliotecas& bibliotecas, QObject* owner = nullptr);
    ~TPrgFisc() override;

    bool Executed() const { return FExecuted; }
    void SetExecuted(bool value) { FExecuted = value; }
    int NumPorta() const { return FNumPorta; }
    void SetNumPorta(int value) { FNumPorta = value; }
    TECFModel ECFModel() const { return FECFModel; }
    void SetECFModel(TECFModel value) { FECFModel = value; }
    // Called only when assigned.
    TUserEvent OnError;

    // ---- Driver and port handling, text routines, return checks

    // ---- Command exchanges per printer family

    // ---- MFD receipts and reports, return-code texts

    // ---- Coupon: opening, items and cancellation

    // ---- Coupon: subtotal, payments and closing

    // ---- Configuration and tax rates

    // ---- Non-fiscal documents

    // ---- Cash drawer, withdrawal and supply, coupon number

    // ---- Readings and status

private:
    ecf::Bibliotecas lib;
    bool FExecuted = false;
    int FNumPorta = 0;
    TECFModel FECFModel = teNone;

    // ---- Private state: driver and port handling

    // ---- Private state: command exchanges

    // ---- Private state: coupon

    // ---- Private state: configuration, documents, readings
};

} // namespace printers
