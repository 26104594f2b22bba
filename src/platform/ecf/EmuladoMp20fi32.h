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

    // Fails only when the port itself will not open: a printer off line or slow to answer is met by the
    // commands that follow, as FormataTX's codes.
    int IniPortaStr(const QByteArray& porta) override;
    // The printer's refusals go to STATUS.RET ("ERRO nn -> " and the text from its 12th character on);
    // a printer that does not answer leaves STATUS.RET as it was and gives ErroComunicacao or ErroTempo.
    int FormataTX(const QByteArray& comando) override;
    // The data of the last command when it was a reading carried out, blank-filled to the buffer's size.
    int Le_Variaveis(QByteArray& variaveis) override;

    QString arquivoStatus() const;
    QString arquivoRetorno() const;
    bool portaAberta() const { return aberta_; }

private:
    struct Resposta;
    Resposta executa(const QString& numero, const QStringList& campos);
    static QString textoStatus(const Resultado& r, const QString& numero);
    QString totalizadores() const;
    QString aliquotas() const;
    // Command 71: the index a payment form has, or will take when it is first paid in.
    int indiceForma(const QString& forma);
    QString formaDoIndice(int indice) const;

    ImpressoraEmulada& ecf_;
    QString pasta_;
    QString variaveis_;
    bool aberta_ = false;
    // A form command 71 gave an index to before the printer had it programmed.
    QString formaNova_;
};

} // namespace ecf
