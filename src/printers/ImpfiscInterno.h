#pragma once
// Helpers shared by the implementation files of the fiscal printer component; not for its callers.
#include "Impfisc.h"

#include <QByteArray>
#include <QString>

namespace printers::interno {

// Hands a code and a text to the component's OnError, when a handler is assigned.
inline void reporta(const TUserEvent& onError, int codigo, const QString& texto) {
    if (onError) onError(codigo, texto);
}

// ---- Whether the library carried a command out. Each sets the component's Executed from the answer and
// returns it: the callers only look at Executed (and the result), so a refusal must never read as done.
// The Urano libraries: 0 is done; any other code is shown in the Urano error box.
inline bool aceitoUrano(int codigo, bool& executado) {
    executado = codigo == 0;
    if (!executado) MostraErroUrano(codigo);
    return executado;
}
// CONVECF (ST200, S7000): 1 is done.
inline bool aceitoConvecf(int retorno, bool& executado) {
    executado = retorno == 1;
    return executado;
}
// The older Sweda: a reply ".-NNNN<text>" is a refusal, reported with its text (the reply keeps only the
// text afterwards).
inline bool aceitoSweda(QString& resposta, const TUserEvent& onError, bool& executado) {
    if (resposta.mid(1, 1) != QLatin1String("-")) return true;
    resposta = resposta.mid(6, 27);
    if (resposta == QLatin1String("ERRO-OPERACAO NAO ENCERRADA"))
        reporta(onError, 10, QStringLiteral("CUPOM FISCAL ABERTO"));
    else
        reporta(onError, 1, resposta);
    executado = false;
    return false;
}
// The older Daruma library: -1 is a refusal, whose code DAR_Erro gives.
inline bool aceitoDaruma(int retorno, bool& executado) {
    executado = retorno != -1;
    return executado;
}

// A file of the work folder (PastaTrabalho), matched whatever its case: "STATUS.RET", "Y8000.STS"...
QString ArquivoTrabalho(const QString& nome);

// The text a library wrote into a buffer: up to its first zero byte, read in the Western code page.
QString textoDoBuffer(const QByteArray& buffer);

// Copies `origem` into the fixed-size `destino`: at most `maximo` bytes and never more than `destino`
// holds; the rest of `destino` is zero-filled.
void copiaBloco(QByteArray& destino, const QByteArray& origem, qsizetype maximo);

// ---- Coupon texts
// The ESC that opens and closes the MP-20 commands and opens the older Sweda's.
inline QString esc() {
    return QString(QChar(27));
}
// Texts for the libraries, in the Western code page.
QByteArray bytes(const QString& texto);
// An amount written with a picture of rtl::FormatFloat: as it is, in cents (x 100) or in thousandths
// (x 1000).
QString formata(const QString& padrao, rtl::Currency valor);
QString centavos(const QString& padrao, rtl::Currency valor);
QString milesimos(const QString& padrao, rtl::Currency valor);
// The older Daruma library's reply to the last command, read into a zero-filled buffer of `tamanho` bytes
// (9 requested).
QByteArray respostaDaruma(ecf::Fs345_32* lib, int tamanho = 9);
// A free text inside a Yanco command, whose fields are cut at each "/": a "/" of the text would split the
// command, so it goes as "-".
inline QString textoYanco(const QString& texto) {
    return QString(texto).replace(QLatin1Char('/'), QLatin1Char('-'));
}

} // namespace printers::interno
