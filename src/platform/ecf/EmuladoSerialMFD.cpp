/*
 * Turns each command written into calls on the emulated printer and keeps the answer as packets in
 * a queue until it is read. ECFWriteSerial splits the text, executa picks the printer call by the
 * command's number, and responde or recusa queues the final packet, which ECFReadSerial hands out
 * in order. Opening, closing and every accepted write empty that queue, so a caller must read the
 * whole answer before writing again. Two flags carry what no packet can: semLinha_ fails the write
 * itself, esgotado_ fails the first read after it.
 */
#include "EmuladoSerialMFD.h"

#include "EmuladoCampos.h"
#include "EmuladoComum.h"
#include "Emulador.h"

#include "platform/rtl/Format.h"
#include "platform/win/CodePage.h"

#include <utility>

namespace ecf {

using emulado::deDecimal;
using emulado::deDigitos;
using emulado::digitos;
using emulado::zeros;
using rtl::Currency;

namespace {

constexpr char kStx = 2;
// A longer packet is answered with Excedido however large the caller's buffer is.
constexpr int kMaximoPacote = 1200;

// Return codes of the printer.
const char* const kSucesso = "0000";
const char* const kSemDocumento = "0002";
const char* const kItemInvalido = "0006";
const char* const kItemCancelado = "0007";
const char* const kAliquota = "0021";
const char* const kSintaxe = "0023";
// Serves both a full table in the printer and a register block that command 34 does not know.
const char* const kFaixa = "0031";
const char* const kTotalizadores = "0051";
// Also the answer to a command number executa does not handle, and to error kinds codigoRetorno
// does not list.
const char* const kOperacaoInvalida = "0058";
const char* const kDiaEncerrado = "0059";
const char* const kReducaoZ = "0060";
const char* const kSemPapel = "0125";

// The status is '+' or '-' in a final packet; for the data packet of command 34 the same place
// holds the block's letter.
QByteArray pacote(const QString& numero, char status, const QByteArray& resto) {
    return QByteArray(1, kStx) + numero.toLatin1() + status + resto;
}

} // namespace

EmuladoSerialMFD::EmuladoSerialMFD(ImpressoraEmulada& ecf) : ecf_(ecf) {}

int EmuladoSerialMFD::ECFOpenSerial(int porta, int, int, int, int, const QByteArray&) {
    aberta_ = false;
    pacotes_.clear();
    esgotado_ = false;
    if (porta < 1) return Falha;
    // Only PortaNaoAbre counts here. Other errors leave the port open, and the next command meets
    // them.
    aberta_ = ecf_.abrePorta().erro != Erro::PortaNaoAbre;
    return aberta_ ? Ok : Falha;
}

int EmuladoSerialMFD::ECFCloseSerial() {
    aberta_ = false;
    pacotes_.clear();
    esgotado_ = false;
    ecf_.fechaPorta();
    return Ok;
}

int EmuladoSerialMFD::ECFWriteSerial(const QByteArray& comando, int tamanho, const QByteArray&) {
    if (!aberta_ || tamanho < 0) return Falha;
    QString texto = win::fromWestern(comando.left(tamanho));
    // Cut at the first NUL, so a caller may pass the size of its whole buffer and not only that of
    // the text.
    if (const qsizetype fim = texto.indexOf(QChar(0)); fim >= 0) texto.truncate(fim);
    pacotes_.clear(); // what the last command left unread is gone with the new one
    // Cleared before executa, since responde only ever sets it; a value left over would fail a
    // command that was carried out.
    semLinha_ = false;
    esgotado_ = false;
    QStringList campos =
        texto.startsWith(QLatin1Char('*')) ? emulado::separaCampos(texto.mid(1)) : QStringList();
    const QString numero = campos.isEmpty() ? QString() : campos.takeFirst();
    if (numero.size() != 2 || !deDigitos(numero, 0)) {
        // A malformed command is still a successful write: the refusal waits as a packet. It
        // echoes the number when that has two characters, even if they are not digits, and "00"
        // otherwise.
        recusa(numero.size() == 2 ? numero : QStringLiteral("00"), kSintaxe);
        return Ok;
    }
    executa(numero, campos);
    // A link that fails took nothing: the command was not carried out.
    return semLinha_ ? Falha : Ok;
}

int EmuladoSerialMFD::ECFReadSerial(QByteArray& pacote, int tamanho, const QByteArray&) {
    // Reading the flag also clears it, so a timeout is reported once and later reads fall through
    // to NadaALer.
    if (std::exchange(esgotado_, false)) return Falha;
    if (pacotes_.isEmpty()) return NadaALer;
    const QByteArray p = pacotes_.takeFirst();
    // The packet has already left the queue, so one that does not fit is dropped and the next read
    // gets the one after it.
    if (p.size() > tamanho || p.size() > kMaximoPacote) return Excedido;
    if (pacote.size() < tamanho) pacote.resize(tamanho);
    // The whole buffer is zeroed first, so nothing of an earlier, longer packet stays behind the
    // new one.
    pacote.fill('\0');
    pacote.replace(0, p.size(), p);
    return int(p.size());
}

// The same error can give a different code by command: EstadoInvalido is 0002 for command 08 and
// 0058 for the rest; ParametroInvalido is 0006 for 05 and 0023 for the rest.
QString EmuladoSerialMFD::codigoRetorno(const Resultado& r, const QString& numero) {
    switch (r.erro) {
    case Erro::Nenhum:
        return QString::fromLatin1(kSucesso);
    case Erro::SemPapel:
        return QString::fromLatin1(kSemPapel);
    case Erro::Recusado:
        // Here the printer's own code goes out, padded to 4 digits: 11 becomes "0011".
        return zeros(r.codigo, 4);
    case Erro::EstadoInvalido:
        return QString::fromLatin1(numero == QLatin1String("08") ? kSemDocumento : kOperacaoInvalida);
    case Erro::ParametroInvalido:
        return QString::fromLatin1(numero == QLatin1String("05") ? kItemInvalido : kSintaxe);
    case Erro::AliquotaNaoProgramada:
        return QString::fromLatin1(kAliquota);
    case Erro::TabelaCheia:
        return QString::fromLatin1(kFaixa);
    case Erro::ReducaoZPendente:
        return QString::fromLatin1(kReducaoZ);
    case Erro::DiaEncerrado:
        return QString::fromLatin1(kDiaEncerrado);
    case Erro::FalhaGravacao:
    case Erro::EstadoIlegivel:
        return QString::fromLatin1(kTotalizadores);
    default:
        return QString::fromLatin1(kOperacaoInvalida);
    }
}

void EmuladoSerialMFD::responde(const QString& numero, const Resultado& r) {
    if (r.erro == Erro::ForaDeLinha || r.erro == Erro::PortaNaoAbre) semLinha_ = true;
    if (r.erro == Erro::TempoEsgotado) esgotado_ = true;
    if (r.semResposta()) return; // the printer never answers
    pacotes_ << pacote(numero, r.ok() ? '+' : '-', codigoRetorno(r, numero).toLatin1());
}

void EmuladoSerialMFD::recusa(const QString& numero, const char* codigo) {
    pacotes_ << pacote(numero, '-', codigo);
}

// Indexes count from 1, so "01" is formas()[0]. One outside the list, or not a number, gives a
// made-up name such as "Forma 07", and the printer call decides what to do with it.
QString EmuladoSerialMFD::forma(const QString& indice) const {
    const int n = indice.trimmed().toInt();
    return ecf_.formas().value(n - 1, QStringLiteral("Forma ") + zeros(n, 2));
}

// Fills dados and returns true for a known block; otherwise returns false and leaves dados
// untouched.
bool EmuladoSerialMFD::bloco(const QString& nome, QByteArray* dados) const {
    if (nome == QLatin1String("A4")) {
        const QDateTime agora = ImpressoraEmulada::agora();
        const TotaisDia& dia = ecf_.totaisDia();
        *dados = (rtl::FormatDateTime(QStringLiteral("ddmmyyyyhhnnss"), agora) + zeros(ecf_.crz(), 6) +
                  digitos(ecf_.grandeTotal(), 2, 12) + zeros(ecf_.cooDocumento(), 6) + zeros(dia.cupons, 6) +
                  QString(10, QLatin1Char(' ')))
                     .toLatin1();
        return true;
    }
    if (nome == QLatin1String("B4")) {
        // 20 names of 21 bytes make 420. Each name is cut to 20, so the last byte of its place
        // stays zero and ends the text.
        dados->fill('\0', 420);
        for (int i = 0; i < 20 && i < ecf_.formas().size(); ++i)
            dados->replace(i * 21, 20, win::toWestern(ecf_.formas()[i].left(20)).leftJustified(20, '\0'));
        return true;
    }
    if (nome == QLatin1String("D4")) {
        QString taxas;
        for (int k = 0; k < 15; ++k) {
            const Aliquota& a = ecf_.aliquotas().value(k);
            // An empty slot still takes its 4 digits, "0000", which keeps slot k at offset 4 * k;
            // a rate of 18% is written "1800".
            taxas += digitos(a.vazia() ? Currency() : a.taxa, 2, 4);
        }
        *dados = taxas.toLatin1();
        return true;
    }
    if (nome == QLatin1String("L1")) {
        *dados =
            (digitos(ecf_.subtotal(), 2, 14) + digitos(ecf_.totalDocumento(), 2, 14) +
             digitos(ecf_.pago(), 2, 14) + digitos(ecf_.faltaPagar(), 2, 14) + QString(21, QLatin1Char(' ')))
                .toLatin1();
        return true;
    }
    return false;
}

void EmuladoSerialMFD::executa(const QString& numero, const QStringList& campos) {
    const auto valor = [&](int i) { return deDecimal(campos.value(i)); };
    switch (numero.toInt()) {
    case 1:
        return responde(numero, ecf_.abreCupom(campos.value(0)));
    case 2: { // quantity|code|price|unit|tax code|description
        // The unit, campos[3], must be present for the count but is not passed on to the sale.
        if (campos.size() != 6) return recusa(numero, kSintaxe);
        const auto qtd = valor(0);
        const auto preco = valor(2);
        if (!qtd || !preco) return recusa(numero, kSintaxe);
        ImpressoraEmulada::Item item;
        item.quantidade = *qtd;
        item.codigo = campos[1];
        item.preco = *preco;
        item.aliquota = campos[4];
        // A taxed item comes with its rate, "T18,00%": the ICMS slot programmed with that rate. A rate no
        // slot holds stays as it came, and is refused as a rate not programmed.
        if (item.aliquota.size() > 2 && item.aliquota.startsWith(QLatin1Char('T')) &&
            item.aliquota.endsWith(QLatin1Char('%'))) {
            // Drops the "T" and the "%": "T18,00%" is looked up as "18,00".
            const QByteArray slot =
                emulado::aliquotaDaTaxa(ecf_, item.aliquota.mid(1, item.aliquota.size() - 2).toLatin1());
            if (slot.startsWith('T')) item.aliquota = QString::fromLatin1(slot);
        }
        item.descricao = campos[5];
        return responde(numero, ecf_.vendeItem(item));
    }
    case 5: { // item number
        const auto n = deDigitos(campos.value(0), 0);
        if (campos.size() != 1 || !n) return recusa(numero, kSintaxe);
        // Currency counts ten-thousandths, so item "003" comes as 30000 and the division gives 3.
        const int item = int(n->tenThousandths() / Currency::Scale);
        // Checked before cancelaItem so that a second cancellation gets its own code, 0007. The
        // range test must come first, as it guards the index into itens().
        if (item >= 1 && item <= ecf_.itens().size() && ecf_.itens()[item - 1].cancelado &&
            ecf_.documento() == Documento::Cupom)
            return recusa(numero, kItemCancelado);
        return responde(numero, ecf_.cancelaItem(item));
    }
    case 8:
        return responde(numero, ecf_.cancelaCupom());
    case 54:   // surcharge amount
    case 55: { // discount amount
        const auto v = valor(0);
        if (campos.size() != 1 || !v) return recusa(numero, kSintaxe);
        return responde(numero, ecf_.acrescimoDesconto(numero == QLatin1String("54"), false, *v));
    }
    case 6: { // form index|amount
        const auto v = valor(1);
        // The count is tested before campos[0] is read; valor(1) is harmless on a short list
        // because value() gives an empty string.
        if (campos.size() != 2 || !v || !deDigitos(campos[0], 0)) return recusa(numero, kSintaxe);
        return responde(numero, ecf_.efetuaPagamento(forma(campos[0]), *v));
    }
    case 7: { // text|2: the coupon's closing message, or the last text of a linked receipt or report
        if (campos.isEmpty()) return recusa(numero, kSintaxe);
        const QString texto = campos[0];
        if (ecf_.documento() == Documento::Vinculado || ecf_.documento() == Documento::Gerencial) {
            // If the last line cannot be printed, its error is the answer and the report stays
            // open; blank text goes straight to the closing.
            if (!texto.trimmed().isEmpty())
                if (const Resultado r = ecf_.imprimeLinha(texto); !r.ok()) return responde(numero, r);
            return responde(numero, ecf_.fechaRelatorio());
        }
        return responde(numero, ecf_.terminaFechamento(texto));
    }
    case 11:
        return responde(numero, ecf_.acionaGaveta());
    case 15:
        return responde(numero, ecf_.leituraX());
    case 16: // date|time of the reduction: the printer keeps its own clock
        return responde(numero, ecf_.reducaoZ());
    case 50: { // form index|amount: a linked receipt of the last coupon
        const auto v = valor(1);
        if (campos.size() != 2 || !v || !deDigitos(campos[0], 0)) return recusa(numero, kSintaxe);
        return responde(numero, ecf_.abreVinculado(forma(campos[0]), *v, {}));
    }
    case 25:
        return responde(numero, ecf_.imprimeLinha(campos.value(0)));
    case 34: { // a register block: letter and index
        const QString nome = campos.value(0).trimmed().toUpper();
        QByteArray dados;
        if (campos.size() != 1 || nome.size() != 2 || !bloco(nome, &dados)) return recusa(numero, kFaixa);
        // The data packet is queued before the final one, and only if the printer answers. For
        // "A4" it is STX, "34", "A", "0004" and 54 bytes, 62 in all.
        const Resultado r = ecf_.consulta();
        if (r.ok())
            pacotes_ << pacote(numero, nome.at(0).toLatin1(),
                               zeros(nome.mid(1).toInt(), 4).toLatin1() + dados);
        return responde(numero, r);
    }
    default:
        return recusa(numero, kOperacaoInvalida);
    }
}

} // namespace ecf
