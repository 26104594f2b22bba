#pragma once
// SERSWEDA over the emulated printer: the older Sweda's commands ESC ".NN" + data + "}" go in through
// ordinal 2, whose result is the printer's reply:
//   ".+C" + NN + data        carried out (the data of a reading after the command number)
//   ".-" + 4 digits + text   refused; the text starts at the 7th character ("ERRO-...")
//   empty                    the printer did not answer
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

    explicit EmuladoSersweda(ImpressoraEmulada& ecf); // not owned

    int Ordinal1(int porta, int tempo) override;
    QByteArray Ordinal2(const QByteArray& comando) override;
    int Ordinal3(int porta) override;

private:
    QString executa(const QString& numero, const QString& dados);
    QString resposta(const Resultado& r, const QString& numero, const QString& dados = {}) const;
    QString forma(const QString& indice) const;

    ImpressoraEmulada& ecf_;
    int ultimoItem_ = 0;
};

} // namespace ecf
