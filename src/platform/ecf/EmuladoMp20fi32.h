#pragma once
// Mp20fi32 over the emulated printer: takes the MP-20 command strings (ESC "|NN|field|...|" ESC) and
// answers as the maker's library does, with the status in STATUS.RET and the data of a reading in
// MP20FI.RET, both in the folder the component reads them from.
#include "Mp20fi32.h"

#include <QString>
#include <QStringList>

namespace ecf {

class ImpressoraEmulada;
struct Resultado;

class EmuladoMp20fi32 : public Mp20fi32 {
public:
    // Answers of IniPortaStr and FormataTX.
    static constexpr int PortaAberta = 1;
    static constexpr int PortaFechada = 0;
    static constexpr int Enviado = 0;
    static constexpr int ErroComunicacao = 1;
    static constexpr int ErroTempo = 65534; // the library's -2 in 16 bits

    // Not owned. `pasta` holds STATUS.RET and MP20FI.RET; empty: the program's folder.
    explicit EmuladoMp20fi32(ImpressoraEmulada& ecf, const QString& pasta = {});

    int IniPortaStr(const QByteArray& porta) override;
    // The printer's refusals go to STATUS.RET ("ERRO nn -> " and the text from its 12th character on);
    // a printer that does not answer leaves STATUS.RET as it was and gives ErroComunicacao or ErroTempo.
    int FormataTX(const QByteArray& comando) override;
    // The data of the last reading, blank-filled to the buffer's size.
    int Le_Variaveis(QByteArray& variaveis) override;

    QString arquivoStatus() const;
    QString arquivoRetorno() const;

private:
    struct Resposta;
    Resposta executa(const QString& numero, const QStringList& campos);
    static QString textoStatus(const Resultado& r, const QString& numero);
    QString totalizadores() const;
    QString aliquotas() const;

    ImpressoraEmulada& ecf_;
    QString pasta_;
    QString variaveis_;
};

} // namespace ecf
