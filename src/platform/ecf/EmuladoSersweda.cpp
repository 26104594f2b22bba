#include "EmuladoSersweda.h"

#include "EmuladoCampos.h"
#include "Emulador.h"

#include "platform/rtl/Format.h"
#include "platform/win/CodePage.h"

#include <QDate>

namespace ecf {

using emulado::deDigitos;
using emulado::digitos;
using emulado::zeros;
using rtl::Currency;

namespace {

const QChar kEsc(27);
constexpr int kInvalido = 98;
constexpr int kInexistente = 99;

QString recusa(int codigo, const QString& texto) {
    return QStringLiteral(".-") + zeros(codigo, 4) + texto;
}

// ddmmyy as a date of this century; invalid when it is not one.
QDate data(const QString& t) {
    if (t.size() != 6 || !deDigitos(t, 0)) return {};
    return QDate(2000 + t.mid(4, 2).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt());
}

} // namespace

QByteArray EmuladoSersweda::recusaLigacao(Ligacao falha) {
    const char* texto = "ERRO-PORTA NAO ABERTA";
    if (falha == Ligacao::ForaDeLinha)
        texto = "ERRO-IMPRESSORA OFF-LINE";
    else if (falha == Ligacao::TempoEsgotado)
        texto = "ERRO-TEMPO ESGOTADO";
    return win::toWestern(recusa(int(falha), QString::fromLatin1(texto)));
}

EmuladoSersweda::EmuladoSersweda(ImpressoraEmulada& ecf) : ecf_(ecf) {}

int EmuladoSersweda::Ordinal1(int porta, int) {
    aberta_ = false;
    if (porta < 1) return Falhou;
    aberta_ = ecf_.abrePorta().erro != Erro::PortaNaoAbre;
    return aberta_ ? Ok : Falhou;
}

int EmuladoSersweda::Ordinal3(int) {
    aberta_ = false;
    ecf_.fechaPorta();
    return Ok;
}

QByteArray EmuladoSersweda::Ordinal2(const QByteArray& comando) {
    semResposta_ = !aberta_;
    if (!aberta_) return recusaLigacao(Ligacao::PortaFechada);
    QString texto = win::fromWestern(comando);
    if (const qsizetype fim = texto.indexOf(QChar(0)); fim >= 0) texto.truncate(fim);
    const bool moldura =
        texto.size() >= 5 && texto.startsWith(kEsc + QLatin1Char('.')) && texto.endsWith(QLatin1Char('}'));
    const QString numero = texto.mid(2, 2);
    if (!moldura || !deDigitos(numero, 0))
        return win::toWestern(recusa(kInvalido, QStringLiteral("ERRO-COMANDO INVALIDO")));
    return win::toWestern(executa(numero, texto.mid(4, texto.size() - 5)));
}

QString EmuladoSersweda::resposta(const Resultado& r, const QString& numero, const QString& dados) {
    if (r.semResposta()) {
        semResposta_ = true;
        const Ligacao falha = r.erro == Erro::ForaDeLinha     ? Ligacao::ForaDeLinha
                              : r.erro == Erro::TempoEsgotado ? Ligacao::TempoEsgotado
                                                              : Ligacao::PortaFechada;
        return win::fromWestern(recusaLigacao(falha));
    }
    if (r.ok()) return QStringLiteral(".+C") + numero + dados;
    // The one refusal the component tells apart by its text.
    if (r.erro == Erro::EstadoInvalido && numero == QLatin1String("17"))
        return recusa(r.codigo, QStringLiteral("ERRO-OPERACAO NAO ENCERRADA"));
    return recusa(r.codigo, QStringLiteral("ERRO-") + emulado::textoSimples(textoErro(r.erro)));
}

// Payment forms by their index in the printer: "01" the first programmed.
QString EmuladoSersweda::forma(const QString& indice) const {
    const int n = indice.toInt();
    return ecf_.formas().value(n - 1, QStringLiteral("Forma ") + indice);
}

QString EmuladoSersweda::executa(const QString& numero, const QString& dados) {
    const Resultado parametro{Erro::ParametroInvalido, 11, textoErro(Erro::ParametroInvalido)};
    switch (numero.toInt()) {
    case 17:
        return resposta(ecf_.abreCupom(), numero);
    case 1: { // code 13, quantity in thousandths 7, price in cents 9, total 12, description (up to 24),
              // tax code 3 ("T01", "I  ", "F  ", "N  ")
        if (dados.size() < 41 + 1 + 3) return resposta(parametro, numero);
        ImpressoraEmulada::Item item;
        item.codigo = dados.left(13);
        const auto qtd = deDigitos(dados.mid(13, 7), 3);
        const auto preco = deDigitos(dados.mid(20, 9), 2);
        const auto total = deDigitos(dados.mid(29, 12), 2);
        item.descricao = dados.mid(41, dados.size() - 41 - 3);
        item.aliquota = dados.right(3).trimmed();
        if (!qtd || !preco || !total || item.descricao.size() > 24) return resposta(parametro, numero);
        item.quantidade = *qtd;
        item.preco = *preco;
        // The printer checks the total it is sent against its own sum, cut or rounded.
        if (!TotalDoItemConfere(*qtd, *preco, *total)) return resposta(parametro, numero);
        const Resultado r = ecf_.vendeItem(item, &ultimoItem_);
        return resposta(r, numero);
    }
    case 2: { // ten blanks, discount in cents 12: on the item just sold
        const auto valor = deDigitos(dados.mid(10, 12), 2);
        if (!valor) return resposta(parametro, numero);
        return resposta(ecf_.descontoItem(ultimoItem_, *valor), numero);
    }
    case 3: { // ten blanks, discount in cents 12, "S": on the subtotal
        const auto valor = deDigitos(dados.mid(10, 12), 2);
        if (!valor) return resposta(parametro, numero);
        return resposta(ecf_.acrescimoDesconto(false, false, *valor), numero);
    }
    case 11: { // "510000", surcharge in cents 11, "S"
        const auto valor = deDigitos(dados.mid(6, 11), 2);
        if (!valor || !dados.startsWith(QLatin1String("5"))) return resposta(parametro, numero);
        return resposta(ecf_.acrescimoDesconto(true, false, *valor), numero);
    }
    case 10: { // form index 2, amount in cents 12
        const auto valor = deDigitos(dados.mid(2, 12), 2);
        if (!valor || !deDigitos(dados.left(2), 0)) return resposta(parametro, numero);
        return resposta(ecf_.efetuaPagamento(forma(dados.left(2)), *valor), numero);
    }
    case 12: { // closes the document open; a coupon's message as "NN" + ("0" + 40 characters) per line
        if (ecf_.documento() == Documento::Gerencial || ecf_.documento() == Documento::Vinculado)
            return resposta(ecf_.fechaRelatorio(), numero);
        QStringList linhas;
        if (dados.startsWith(QLatin1String("NN"))) {
            QString resto = dados.mid(2);
            while (resto.size() >= 41 && resto.at(0) == QLatin1Char('0')) {
                linhas << resto.mid(1, 40).trimmed();
                resto = resto.mid(41);
            }
            if (!resto.trimmed().isEmpty()) linhas << resto.trimmed();
        } else if (dados.startsWith(QLatin1Char('0'))) {
            // The three-step closing's message: "0" and the text whole.
            linhas << dados.mid(1).trimmed();
        }
        return resposta(ecf_.terminaFechamento(linhas.join(QLatin1Char('\n'))), numero);
    }
    case 5:
        return resposta(ecf_.cancelaCupom(), numero);
    case 13:
        return resposta(ecf_.leituraX(), numero);
    case 14: // "N", and the day's date when the printer asks for it
        return resposta(ecf_.reducaoZ(), numero);
    case 15: { // reductions 4 + 4
        const auto de = deDigitos(dados.left(4), 0), ate = deDigitos(dados.mid(4, 4), 0);
        if (!de || !ate) return resposta(parametro, numero);
        return resposta(ecf_.leituraMemoriaFiscal(int(de->tenThousandths() / Currency::Scale),
                                                  int(ate->tenThousandths() / Currency::Scale)),
                        numero);
    }
    case 16: // dates ddmmyy + ddmmyy
        return resposta(ecf_.leituraMemoriaFiscal(data(dados.left(6)), data(dados.mid(6, 6))), numero);
    case 19:
        return resposta(ecf_.abreGerencial({}), numero);
    case 21:
        return resposta(ecf_.acionaGaveta(), numero);
    case 23: // the state: "0" ready
        return resposta(ecf_.consulta(), numero, QStringLiteral("0"));
    case 27: // "1": the reductions in 7 digits, then the COO in 4 (14th to 17th characters of the reply)
        return resposta(ecf_.consulta(), numero,
                        dados.left(1) + zeros(ecf_.crz(), 7) + zeros(ecf_.cooDocumento() % 10000, 4));
    case 28: { // date, time, and at the 54th character "S" in daylight-saving time
        const QDateTime agora = ImpressoraEmulada::agora();
        const QString relogio = rtl::FormatDateTime(QStringLiteral("ddmmyyhhnnss"), agora);
        return resposta(ecf_.consulta(), numero,
                        relogio.leftJustified(48, QLatin1Char(' ')) +
                            (ecf_.emHorarioVerao() ? QLatin1Char('S') : QLatin1Char('N')));
    }
    case 36: {
        const QString modo = dados.trimmed().toUpper();
        if (modo != QLatin1String("S") && modo != QLatin1String("N")) return resposta(parametro, numero);
        return resposta(ecf_.horarioVerao(modo == QLatin1String("S")), numero);
    }
    case 29: { // "3": the slots as "T" + slot 2 + rate 4 from the 49th character; "4": the rest, none here
        QString tabela;
        const QList<Aliquota>& todas = ecf_.aliquotas();
        for (int k = 0; k < todas.size() && tabela.size() + 7 <= 64; ++k)
            if (!todas[k].vazia()) tabela += todas[k].tipo + zeros(k + 1, 2) + digitos(todas[k].taxa, 2, 4);
        const QString prefixo = dados.left(1).leftJustified(43, QLatin1Char(' '));
        return resposta(ecf_.consulta(), numero,
                        dados.startsWith(QLatin1Char('3')) ? prefixo + tabela : prefixo);
    }
    case 33: { // "T" + slot 2 + "T" + rate 4 + rate 4 + "0000"
        const auto taxa = deDigitos(dados.mid(4, 4), 2);
        if (!taxa || !dados.startsWith(QLatin1Char('T'))) return resposta(parametro, numero);
        return resposta(ecf_.programaAliquota(*taxa, false), numero);
    }
    default:
        return recusa(kInexistente, QStringLiteral("ERRO-COMANDO INEXISTENTE"));
    }
}

} // namespace ecf
