#pragma once
// SERSWEDA over the emulated printer: the older Sweda's commands ESC ".NN" + data + "}" go in through
// ordinal 2, whose result is the printer's reply:
//   ".+C" + NN + data        carried out (the data of a reading after the command number)
//   ".-" + 4 digits + text   refused; the text starts at the 7th character ("ERRO-...")
// The library answers a failed link in the refusal form too (codes 9001-9003 below), as the component
// reads only refusals: an empty reply would pass for a command carried out. The code's last digit is the
// one the state query's reply has at that place: 1 off line, 2 time-out.
#include "Sersweda.h"

#include <QString>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoSersweda : public Sersweda {
public:
    // Answers of ordinals 1 and 3.
    static constexpr int Ok = 1;
    static constexpr int Falhou = 0;

    // Failures of the link, answered by the library itself.
    enum class Ligacao { ForaDeLinha = 9001, TempoEsgotado = 9002, PortaFechada = 9003 };
    static QByteArray recusaLigacao(Ligacao falha);

    explicit EmuladoSersweda(ImpressoraEmulada& ecf); // not owned

    // Fails only when the port itself will not open; a printer off line or slow is met by ordinal 2.
    int Ordinal1(int porta, int tempo) override;
    QByteArray Ordinal2(const QByteArray& comando) override;
    int Ordinal3(int porta) override;

    bool portaAberta() const { return aberta_; }
    // The last ordinal 2 never reached the printer, or the printer did not answer it.
    bool semResposta() const { return semResposta_; }

private:
    QString executa(const QString& numero, const QString& dados);
    QString resposta(const Resultado& r, const QString& numero, const QString& dados = {});
    QString forma(const QString& indice) const;

    ImpressoraEmulada& ecf_;
    int ultimoItem_ = 0;
    bool aberta_ = false;
    bool semResposta_ = false;
};

} // namespace ecf
