#pragma once
// An emulated printer behind a serial line: it serves one family on the master side of a pseudo-terminal,
// so the program reaches it by naming the slave's path as a port's Dispositivo in Portas.ini. It reads the
// commands (each ended by ETX), hands them to that family's emulated library over its own printer and
// writes back the reply in the framing of the family's routing library (PortaMp20fi32, PortaSersweda,
// PortaSerialMFD). A command the printer does not answer gets no reply at all.
#include <QByteArray>
#include <QString>

#include <memory>

namespace ecf {

class ImpressoraEmulada;

enum class Familia { Mp20, Sweda, ST120 };

class DispositivoEmulado {
public:
    // `ecf` is not owned; it is used by the device's thread while it serves, so read it after para().
    // `pasta` is the device's own folder for the MP-20's status files, apart from the program's; empty:
    // <root>/c/Sistema/ecf/linha.
    DispositivoEmulado(Familia familia, ImpressoraEmulada& ecf, const QString& pasta);
    ~DispositivoEmulado();
    DispositivoEmulado(const DispositivoEmulado&) = delete;
    DispositivoEmulado& operator=(const DispositivoEmulado&) = delete;

    // False, with erro(), when the pseudo-terminal could not be made.
    bool aberto() const;
    QString erro() const;
    // The slave's path ("/dev/pts/7").
    QString caminho() const;

    // Serves in a thread of its own until para() or the end of the object.
    void inicia();
    void para();
    // A printer that stopped answering: commands are taken and dropped.
    void silencia(bool mudo);
    // Commands taken since the start.
    int comandos() const;

    // One command (without its ETX) to the printer: the reply as it goes on the line, empty for none. The
    // serving thread's own step; call it directly only while the device is not serving.
    QByteArray atende(const QByteArray& comando);

private:
    struct Estado;
    void serve();
    void escreve(const QByteArray& bytes);

    std::unique_ptr<Estado> d_;
};

} // namespace ecf
