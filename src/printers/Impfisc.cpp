/*
 * Selects a fiscal printer model from its settings text, opens and closes that printer's port, and
 * turns library results into messages the operator can read. The port methods mostly branch on
 * FECFModel and pass the work to one of the libraries in `lib`, so the model has to be set before
 * a port is opened. Port arguments count from 0, while the libraries get either a number counted
 * from 1 or a name such as "COM1". Elgin results pass through VerificaRetornoElgin, which records
 * the outcome in Executed for callers to read afterwards.
 */
#include "Impfisc.h"

#include "ImpfiscInterno.h"
#include "platform/ecf/Convecf.h"
#include "platform/ecf/Daruma32.h"
#include "platform/ecf/Dll2Efc3.h"
#include "platform/ecf/DllG2.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Emulador.h"
#include "platform/ecf/Fs345_32.h"
#include "platform/ecf/SerialMFD.h"
#include "platform/ecf/Sersweda.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/CodePage.h"
#include "platform/win/Paths.h"

#include <algorithm>

namespace printers {

namespace {

// "COM1" to "COM4"; empty for a port index the printers do not support.
QByteArray nomePorta(int porta) {
    if (porta < 0 || porta > 3) return {};
    return "COM" + QByteArray::number(porta + 1);
}

} // namespace

namespace interno {

// PastaTrabalho is called for its side effect: the folder is created before the path is handed
// out, so a caller can write the file at once.
QString ArquivoTrabalho(const QString& nome) {
    PastaTrabalho();
    return win::mapPath(QStringLiteral("c:\\Sistema\\") + nome);
}

// The libraries fill fixed-size buffers with C strings, so whatever follows the first zero byte is
// dropped. A buffer without a zero byte is decoded whole.
QString textoDoBuffer(const QByteArray& buffer) {
    const qsizetype fim = buffer.indexOf('\0');
    return win::fromWestern(fim < 0 ? buffer : buffer.left(fim));
}

// The destination keeps its size, and its old content is cleared first so that a shorter block
// leaves no remains. With maximo 77, 80 bytes of origin and 82 of destination, 77 bytes are copied
// and the last 5 stay zero. An empty destination receives nothing.
void copiaBloco(QByteArray& destino, const QByteArray& origem, qsizetype maximo) {
    const qsizetype n = std::min({maximo, origem.size(), destino.size()});
    destino.fill('\0');
    if (n > 0) destino.replace(0, n, origem.left(n));
}

} // namespace interno

// The text is removed as a unit and with its case respected: "ab" takes out that pair, not single
// letters.
QString RetiraCaractere(const QString& s, const QString& ch) {
    if (ch.isEmpty()) return s;
    QString r = s;
    return r.remove(ch);
}

QString PastaTrabalho() {
    const QString pasta = win::programFolder();
    win::ensureFolder(pasta);
    return pasta;
}

namespace {

// The texts of PARAMETR.IMPRESSORA that select a model.
const struct {
    // Plain ASCII, because it is read through QLatin1String. Row order is what TextosDeModelo
    // returns.
    const char* texto;
    TECFModel modelo;
} kModelosPorTexto[] = {
    {"Bematech", teBematech},
    {"Bematech II", teBematechII},
    {"Sweda", teSweda},
    {"Schalter", teSchalterSP},
    {"Schalter30", teSchalter30},
    {"Yanco", teYanco},
    {"Urano", teUrano},
    {"Daruma", teDaruma},
    {"Daruma2", teDaruma2},
    {"Urano2EFC", teUrano2EFC},
    {"Elgin", teElgin},
    {"Bematech 2100", teBematech2100},
    {"Sweda ST120", teSwedaST120},
    {"Sweda S7000", teSwedaS7000},
    {"Epson", teEpson},
    {"Sweda ST200", teSwedaST200},
    {"Urano1EFC", teUrano1EFC},
};

} // namespace

// Since whole texts are compared, "Sweda ST120" does not stop at the "Sweda" row, and rows may
// stand in any order.
TECFModel ModeloPorTexto(const QString& impressora, TECFModel atual) {
    for (const auto& linha : kModelosPorTexto)
        if (impressora == QLatin1String(linha.texto)) return linha.modelo;
    return atual;
}

QStringList TextosDeModelo() {
    QStringList textos;
    for (const auto& linha : kModelosPorTexto)
        textos << QLatin1String(linha.texto);
    return textos;
}

// The blocks get their full size here because interno::copiaBloco never enlarges its destination.
// The notice handler captures nothing, so it does not depend on this object's lifetime.
TPrgFisc::TPrgFisc(const ecf::Bibliotecas& bibliotecas, QObject* owner)
    : QObject(owner), lib(bibliotecas), FRecebido(1201, '\0'), FRespostaST120(95, '\0'),
      FDadosST120(515, '\0'), FTextoST120(512, '\0'), FBlocoL1(77, '\0'), FBlocoI1(82, '\0'),
      FBlocoS1(200, '\0'), FBlocoA4(54, '\0'), FBlocoD4(64, '\0'), FBlocoE4(64, '\0'),
      FCabecalhoST120(4, '\0'), FDadosCONVECF(3021, '\0'), FAliquotasST200(150, '\0'),
      FDescricaoFormasST200(272, '\0'), FAliquotasIndiceST200(140, '\0'), FTotalizadoresST200(256, '\0'),
      FFormasST200(2900, '\0'), FTotaisVendaST200(603, '\0'), FRecebimentosST200(952, '\0'),
      FGerenciaisST200(566, '\0') {
    // A damaged printer state file or port settings file: the operator must read which file and what to
    // do, as a maker's library shows its own box, whatever the model's path does with the return code.
    ecf::defineAviso([](const QString& texto) { vcl::ShowMessage(texto); });
}

TPrgFisc::~TPrgFisc() = default;

// The index is stored unchecked and passed on still counted from 0; the callback is optional.
void TPrgFisc::SetNumPorta(int value) {
    FNumPorta = value;
    if (lib.portaConfigurada) lib.portaConfigurada(value);
}

// ---- Driver and port handling

void TPrgFisc::IniciaDriver(int Porta) {
    const QByteArray porta = nomePorta(Porta);
    if (porta.isEmpty()) return;
    switch (FECFModel) {
    case teUrano:
        lib.dllg2->DLLG2_IniciaDriver(porta);
        // Recorded only for a port that passed the range check above; an index outside 0 to 3
        // leaves the earlier value.
        FPortaUrano = Porta;
        break;
    case teUrano2EFC:
    case teUrano1EFC:
        lib.dll2efc3->InicializaDLL(porta);
        break;
    default:
        break;
    }
}

bool TPrgFisc::AbrePortaSerial(int Porta) {
    const int n = Porta + 1;
    switch (FECFModel) {
    case teSwedaS7000:
    case teSwedaST200:
        // This call names no port, so Porta has no effect here; the port comes from SetNumPorta.
        lib.convecf->ECF_AbrePortaSerial();
        return true;
    case teSwedaST120: {
        // Closing first lets the method be called again, for instance to change ports, without
        // opening over a connection still held.
        lib.serialMFD->ECFCloseSerial();
        const int r = lib.serialMFD->ECFOpenSerial(n, 9600, 10, 1, 1, "serial");
        if (r != 0) vcl::ShowMessage(QStringLiteral("Erro na Abertura da Porta!"));
        return r == 0;
    }
    default:
        lib.serialMFD->ECFCloseSerial();
        lib.sersweda->Ordinal1(n, 5);
        return true;
    }
}

// Returns true on every path, so the result does not tell whether the port opened. For teDaruma2
// the outcome is in Executed.
bool TPrgFisc::AbrePortaDaruma(int Porta) {
    if (FECFModel == teDaruma2) {
        // Must be stored before LeRetornoDaruma, which judges this field.
        FRetornoDaruma = lib.daruma32->Daruma_FI_AbrePortaSerial();
        LeRetornoDaruma();
        return true;
    }
    const QByteArray porta = nomePorta(Porta);
    if (porta.isEmpty()) return true;
    lib.fs345_32->DAR_AbreSerial(porta + ":9600,n,8,1");
    QByteArray resposta(8, ' ');
    lib.fs345_32->DAR_Resposta(resposta, 8);
    return true;
}

void TPrgFisc::EncerraDriver(int /*Porta*/) {
    lib.dllg2->DLLG2_EncerraDriver(0);
}

bool TPrgFisc::FechaPortaSerial(int Porta) {
    const int n = Porta + 1;
    switch (FECFModel) {
    case teSwedaS7000:
        lib.convecf->ECF_FechaPortaSerial();
        break;
    // This model is closed in both libraries, unlike the S7000, which is closed in CONVECF alone.
    case teSwedaST200:
        lib.convecf->ECF_FechaPortaSerial();
        lib.sersweda->Ordinal3(n);
        break;
    default:
        lib.sersweda->Ordinal3(n);
        break;
    }
    return true;
}

// ---- Elgin return check

int TPrgFisc::RetornoImpressoraElgin(int& Codigo, QString& Texto) {
    // The library writes into this space, so it must be allocated beforehand. Trimming removes the
    // blanks left over when no zero byte ends the text.
    QByteArray buffer(100, ' ');
    const int r = lib.elgin->Elgin_RetornoImpressora(Codigo, buffer);
    Texto = interno::textoDoBuffer(buffer).trimmed();
    return r;
}

bool TPrgFisc::TextoRetornoElgin(QString& Mensagem) {
    int codigo = 0;
    QString texto;
    const int r = RetornoImpressoraElgin(codigo, texto);
    // Filled even when the result is false, so callers must test the result before using the text.
    Mensagem = QStringLiteral("Erro nº: ") + QString::number(codigo) + QStringLiteral(" - ") + texto;
    return r == 1;
}

bool TPrgFisc::VerificaRetornoElgin(int Retorno) {
    // A refused command must not read as done to the callers, which only look at Executed.
    FExecuted = Retorno == 1;
    if (Retorno == 1) return true;
    QString mensagem;
    switch (Retorno) {
    // Zero is the one code for which the printer itself is asked for details; the fixed text
    // serves when that query fails too.
    case 0:
        if (!TextoRetornoElgin(mensagem)) mensagem = QStringLiteral("Erro na comunicação.");
        break;
    case -2:
        mensagem = QStringLiteral("Erro Nº -2 - Parâmetro inválido");
        break;
    case -4:
        mensagem = QStringLiteral("Erro Nº -4 - Arquivo ini não encontrado ou parâmetro inválido para o nome "
                                  "da porta");
        break;
    case -5:
        mensagem = QStringLiteral("Erro Nº -5 - Erro ao abrir a porta de comunicação");
        break;
    case -27:
        mensagem = QStringLiteral("Erro Nº -27 - Status da impressora diferente de 6,0,0,0 (Ack, St1, St2 e "
                                  "St3)");
        break;
    default:
        mensagem = QStringLiteral("Erro não identificado");
        break;
    }
    vcl::ShowMessage(mensagem);
    return false;
}

// ---- Text routines

QString TPrgFisc::RetiraAcentos(const QString& S) {
    // The two strings are paired by position: "ç" at index 12 becomes the "c" at index 12. A
    // letter added to one needs its partner at the same place in the other, or later letters are
    // replaced wrongly. Characters not listed pass unchanged, and the text keeps its length.
    static const QString com = QStringLiteral("àâêôûãõáéíóúçüÀÂÊÔÛÃÕÁÉÍÓÚÇÜ");
    static const QString sem = QStringLiteral("aaeouaoaeioucuAAEOUAOAEIOUCU");
    QString r = S;
    for (QChar& c : r) {
        const qsizetype i = com.indexOf(c);
        if (i >= 0) c = sem.at(i);
    }
    return r;
}

} // namespace printers
