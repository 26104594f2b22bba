/*
 * Helpers for selling on a fiscal coupon at the counter, called by sale screens that own the
 * tables and the printer object. An item goes from a typed or scanned code to a sale row, to
 * values cut or rounded as the printer does, and then to the printer's own item record. Small text
 * marks in the program folder run alongside: one tells of a coupon being opened or open, one of
 * the last item printed, one of a closing under way. Each must be written before or right after
 * the step it covers, because the resuming routines compare it with the printer and the sale
 * tables after a stop.
 */
#include "BemaVendRotinas.h"

#include "core/Auto0000.h"
#include "core/NumeroNota.h"
#include "core/Validac.h"
#include "core/ValidacCalculos.h"
#include "core/ValidacLancamentos.h"
#include "core/controls/CoreErrors.h"
#include "platform/bde/Database.h"
#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/ecf/BibliotecasPrograma.h"
#include "platform/ecf/Elgin.h"
#include "platform/ecf/Emulador.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBGrid.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Clock.h"
#include "platform/win/DurableFile.h"
#include "platform/win/Paths.h"
#include "printers/Impfisc.h"

#include <QFile>

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace counter {

namespace rotinascupom {

// The result has exactly largura characters, cut on the right or filled with blanks, so texts
// joined after it start at a fixed column.
QString campo(const QString& texto, int largura) {
    return texto.left(largura).leftJustified(largura, QLatin1Char(' '));
}

// Length and the leading 2 decide alone; the other twelve characters are not looked at here.
bool ehCodigoBalanca(const QString& codigo) {
    return codigo.size() == 13 && codigo.startsWith(QLatin1Char('2'));
}

} // namespace rotinascupom

using rotinascupom::campo;

// The label is read by position: the 2, six characters of product, five of quantity, and a last
// one that is not used. With 2 001234 01500 7 the product is 001234 and the quantity 1,500 by
// weight, or 1500,00 by the piece. When unidade does not find the product, lido is still true but
// quantidade keeps its initial value, so callers have to look at both.
CodigoBalanca LeCodigoFilizola(const QString& codigo,
                               const std::function<bool(const QString&, QString&)>& unidade) {
    CodigoBalanca r;
    if (!rotinascupom::ehCodigoBalanca(codigo)) return r;
    r.lido = true;
    r.produto = codigo.mid(1, 6);
    QString un;
    if (unidade(r.produto, un)) {
        // A unit starting with U, in either case, counts whole pieces; all other units, an empty
        // one too, take the five digits as thousandths.
        if (!un.startsWith(QLatin1Char('U'), Qt::CaseInsensitive)) {
            const double q = rtl::StrToFloat(codigo.mid(7, 2) + QLatin1Char(',') + codigo.mid(9, 3));
            r.quantidade = rtl::FormatFloat(QStringLiteral("##0.000"), q);
        } else {
            const double q = rtl::StrToFloat(codigo.mid(7, 5));
            r.quantidade = rtl::FormatFloat(QStringLiteral("#####0.00"), q);
        }
    }
    return r;
}

// This label carries the amount to pay instead of the quantity, so the quantity comes from
// dividing by the sale price. With 2 1234 00 01250 7 the product is 001234 and the value 12,50; at
// a price of 5,00 the quantity is 2,500. Characters 5 and 6 are skipped. A product that preco does
// not find leaves both quantidade and erro as they began.
CodigoBalanca LeCodigoUrano(const QString& codigo,
                            const std::function<bool(const QString&, double&)>& preco) {
    CodigoBalanca r;
    if (!rotinascupom::ehCodigoBalanca(codigo)) return r;
    r.lido = true;
    r.produto = QStringLiteral("00") + codigo.mid(1, 4);
    const double valor = rtl::StrToFloat(codigo.mid(7, 3) + QLatin1Char(',') + codigo.mid(10, 2));
    double p = 0;
    if (preco(r.produto, p)) {
        // A product priced 0 gives no quantity rather than a division by zero.
        if (p == 0)
            r.erro = QStringLiteral("Produto sem preço de venda: quantidade não calculada.");
        else
            r.quantidade = rtl::FormatFloat(QStringLiteral("#####0.000"), valor / p);
    }
    return r;
}

// The steps run in order, each on the result of the one before. With zero, 42 becomes 000042; with
// oitoEDezesseis, 12345678 is filled on the right to 1234567800000, unless it starts with 8888. No
// step cuts a longer text. An empty text becomes 000000 when zero or sequencial is on.
QString CodigoProdutoDigitado(const QString& texto, bool zero, bool oitoEDezesseis, bool sequencial) {
    QString c = texto;
    if (c.size() < 7 && zero) c = c.rightJustified(6, QLatin1Char('0'));
    if (oitoEDezesseis && c.size() > 7 && !c.startsWith(QLatin1String("8888")))
        c = c.leftJustified(13, QLatin1Char('0'));
    if (sequencial) c = c.rightJustified(6, QLatin1Char('0'));
    return c;
}

void CalculaLinhaCupom(bde::Table& itens, bde::Table& tributos, bde::Table& clientes, bde::Table& parametros,
                       bde::Table& fornecedores, bool* noPrimeiroDoProduto) {
    // ICMS on, so the rate reaches the printer's tax code; no FUNRURAL on a coupon.
    core::CalculaItemSemImpostos(itens, tributos, clientes, parametros, fornecedores, QStringLiteral("Sim"),
                                 QStringLiteral("Nao"), QStringLiteral("Sim"),
                                 core::RegrasItemSemImpostos::cupom(), noPrimeiroDoProduto);
}

// Three whole digits at least and three decimals, zeros included: 2.5 gives 002,500.
QString QuantidadeUrano(double quantidade) {
    return rtl::FormatFloat(QStringLiteral("000.000"), quantidade);
}

// The scale's brand in the parameters decides the shop's rounding: these two names, matched
// exactly, round to the cent, and any other text, an empty one too, cuts.
bool BalancaArredonda(const QString& balanca) {
    return balanca == QLatin1String("Toledo") || balanca == QLatin1String("Filizola");
}

// arredonda is what the printer does, and the shop is described as doing the opposite, so the text
// is true only when the two differ. The four values go in through one arg call, so a percent sign
// in the scale's name is not taken for a placeholder.
QString TextoArredondamentoDiferente(bool arredonda, const QString& balanca) {
    const QString escolhida = balanca.trimmed().isEmpty() ? QStringLiteral("nenhuma") : balanca.trimmed();
    return QStringLiteral(
               "A impressora fiscal %1 o valor de cada item no centavo, e esta loja o %2 (Tipo de "
               "Balança nos Parâmetros: %3): o cupom e a venda podem diferir em um centavo. Acerte "
               "o Tipo de Balança nos Parâmetros ou peça ao técnico que programe a impressora para "
               "%4 os valores; a impressora emulada não programada à parte segue os Parâmetros a "
               "partir da próxima Redução Z.")
        .arg(arredonda ? QStringLiteral("arredonda") : QStringLiteral("corta"),
             arredonda ? QStringLiteral("corta") : QStringLiteral("arredonda"), escolhida,
             arredonda ? QStringLiteral("cortar") : QStringLiteral("arredondar"));
}

void InformaLojaAImpressora(bde::Table& parametros, bool arredonda) {
    const auto campo = [&](const char* nome) {
        return parametros.FieldByName(QLatin1String(nome)).AsString();
    };
    ecf::defineCabecalhoDaLoja(ecf::CabecalhoDaLoja(campo("RAZAO_SOCIAL"), campo("CGC"), campo("INSCRICAO")));
    ecf::defineArredondamentoDaLoja(arredonda);
}

// Warns once for as long as the caller keeps avisado. The flag is set only when a difference was
// found, so a printer that gave no answer, or one that agreed, is asked again on the next call.
void AvisaArredondamentoDiferente(bool arredonda, const QString& balanca, bool& avisado) {
    if (avisado) return;
    const ecf::Bibliotecas libs = ecf::BibliotecasDoPrograma();
    if (!libs.arredondamento) return;
    const std::optional<bool> lido = libs.arredondamento();
    if (!lido.has_value()) return;
    if (*lido == arredonda) return;
    // Set before the dialog, so a call arriving while it is open does not show a second one.
    avisado = true;
    vcl::MessageDlg(TextoArredondamentoDiferente(*lido, balanca), vcl::mtWarning, vcl::mbOK);
}

// Gives an item's total the cents the printer will give it. A shop that rounds takes 2,345 to 2,35
// by way of 2,346; a shop that cuts takes 2,349 to 2,34. The rest of the sale has to use this
// result, or its sum drifts from the coupon's.
double ArredondaTotalItem(double total, const QString& balanca) {
    if (BalancaArredonda(balanca)) {
        // A third decimal of 5 becomes 6, so that the two-decimal text takes the cent up.
        QString t = rtl::FormatFloat(QStringLiteral("########0.000"), total);
        // Only a last digit of exactly 5 is raised; 2,344 stays as it is and the two-decimal text
        // gives 2,34.
        if (t.endsWith(QLatin1Char('5'))) t[t.size() - 1] = QLatin1Char('6');
        return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("########0.00"), rtl::StrToFloat(t)));
    }
    // Three decimals first, so that 28,999999... read off a binary product is the 29 it stands for.
    const double emCentavos = total * 100;
    // Below 10^11 cents the text (the value's 15-digit reading, rounded half away from zero to the
    // thousandth) differs from the value by less than 0,00005: away from the cent's last thousandths its
    // whole cents are told without it, the same.
    if (emCentavos > 0 && emCentavos < 1e11) {
        const double inteiro = std::floor(emCentavos);
        const double fracao = emCentavos - inteiro; // exact
        // Well below the next cent: the whole cents stand. A total of 2,349 is about 234,9 cents,
        // with a fraction near 0,9, and gives 2,34.
        if (fracao < 0.999) return inteiro / 100;
        // So near the next cent that the three-decimal text would reach it: 0,29 times 100 is held
        // as 28,999999999999996 and must give 0,29, not 0,28.
        if (fracao >= 0.9996) return (inteiro + 1) / 100;
    }
    // Reached by zero, negative and very large totals, and by fractions from 0,999 up to 0,9996,
    // where the text has to decide: 28,9994 cents reads 28,999 and gives 28, while 28,9996 reads
    // 29,000 and gives 29. trunc cuts toward zero, so a negative total loses its part of a cent as
    // well.
    const double centavos = rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("########0.000"), emCentavos));
    return std::trunc(centavos) / 100;
}

namespace {
// A value already as the printer has it (an item of whole cents, the usual one) is not set again: the same
// number, and the post writes the same row. A blank takes its 0, and a zero its sign.
void poeValorComoAImpressora(bde::Field& campo, double antes, double depois) {
    if (depois != antes || std::signbit(depois) != std::signbit(antes) || (depois == 0 && campo.IsNull()))
        campo.SetAsFloat(depois);
}
} // namespace

// Works on the current item row after its values were calculated, and leaves the posting to the
// caller. The product total is cut or rounded from its own value, while the tax base moves by the
// change made in VL_TOTAL.
void ValoresComoAImpressora(bde::Table& itens, const QString& balanca) {
    bde::Field& total = itens.FieldByName(QStringLiteral("VL_TOTAL"));
    bde::Field& produtos = itens.FieldByName(QStringLiteral("VL_TTPROD"));
    bde::Field& base = itens.FieldByName(QStringLiteral("BASE_ICMS"));
    // Kept before the field is overwritten, because the base below is corrected by the difference
    // between the two values.
    const double antes = total.AsFloat();
    const double depois = ArredondaTotalItem(antes, balanca);
    poeValorComoAImpressora(total, antes, depois);
    const double produtosAntes = produtos.AsFloat();
    poeValorComoAImpressora(produtos, produtosAntes, ArredondaTotalItem(produtosAntes, balanca));
    // The base was worked out on the value before the printer's cut (or rounding): it follows the value, by
    // the line's reduction when it has one.
    const double baseAntes = base.AsFloat();
    // A line with no ICMS base keeps its base and tax as they are.
    if (baseAntes == 0) return;
    const double reducao = itens.FieldByName(QStringLiteral("REDU_ICMS")).AsFloat();
    // REDU_ICMS is the percentage of the value that stays in the base, so the base takes that
    // share of the change. Without a reduction, a total cut from 2,349 to 2,34 takes a base of
    // 2,35 to 2,341, which rounds to 2,34.
    const double novaBase =
        rtl::Currency::fromDouble(baseAntes + (depois - antes) * (reducao > 0 ? reducao / 100 : 1))
            .roundToCents()
            .toDouble();
    poeValorComoAImpressora(base, baseAntes, novaBase);
    // Set from the new base even when that did not change, so the tax agrees with the base and
    // PERC_ICMS of the row. It is not rounded here.
    itens.FieldByName(QStringLiteral("VL_ICMS"))
        .SetAsFloat(novaBase * itens.FieldByName(QStringLiteral("PERC_ICMS")).AsFloat() / 100);
}

// True means the chosen model is not among those with a driver and the operator was told so. An
// empty choice gives false, since AvisaSemImpressoraFiscal is the one that warns about it.
bool AvisaImpressoraSemDriver(const QString& impressora) {
    const QStringList comDriver = printers::TextosDeModelo();
    if (impressora.isEmpty() || comDriver.contains(impressora)) return false;
    vcl::MessageDlg(QStringLiteral("A impressora fiscal \"%1\", escolhida nos Parâmetros, não tem driver neste "
                                   "sistema: nenhum cupom pode ser emitido nela. Escolha nos Parâmetros um dos "
                                   "modelos que têm: %2.")
                        .arg(impressora, comDriver.join(QStringLiteral(", "))),
                    vcl::mtWarning, vcl::mbOK);
    return true;
}

// Turns a line's tax description into the code the printer expects. A taxed line is looked up by
// rate in the printer's own table of 16 rates; the other descriptions have fixed codes. An empty
// result means there is no code, because the rate is not in the table or the text is not known.
// With 18 % in slot 3 the usual code is 03, on the Schalter models 02, and on the Sweda ST120,
// with formasDosModelos on, T18,00%.
QString CodigoAliquotaCupom(const QString& tributo, double percIcms,
                            const printers::TTabelaAliquotas& aliquotas, const QString& impressora,
                            bool formasDosModelos) {
    const bool st120 = formasDosModelos && impressora == QLatin1String("Sweda ST120");
    if (tributo == QLatin1String("Tributado")) {
        QString codigo;
        const QString formato = QStringLiteral("###,##0.00");
        const QString alvo = rtl::FormatFloat(formato, percIcms);
        // The printer's table changes seldom: its rates are formatted again only when it did (bit for bit).
        static printers::TTabelaAliquotas lidas{};
        static std::array<QString, 17> textos;
        // textos[1] is null until the first filling, which covers a first table of all zeros,
        // equal byte for byte to the zeroed lidas. Both are static and shared by every call, so a
        // change of table refills them for all callers.
        if (textos[1].isNull() || std::memcmp(lidas.data(), aliquotas.data(), sizeof lidas) != 0) {
            for (int n = 1; n <= 16; ++n)
                textos[n] = rtl::FormatFloat(formato, aliquotas[n]);
            lidas = aliquotas;
        }
        // Rates are compared as two-decimal texts, so tiny binary differences do not matter, and
        // the lowest slot wins when a rate is there twice.
        for (int n = 1; n <= 16; ++n) {
            if (textos[n] != alvo) continue;
            // These two models count their rates from 00, so slot 1 is 00 and slot 16 is 15.
            if (impressora == QLatin1String("Schalter") || impressora == QLatin1String("Schalter30"))
                codigo = QString::number(n - 1).rightJustified(2, QLatin1Char('0'));
            else if (st120)
                codigo =
                    QLatin1Char('T') + rtl::FormatFloat(QStringLiteral("00.00"), percIcms) + QLatin1Char('%');
            else
                codigo = QString::number(n).rightJustified(2, QLatin1Char('0'));
            break;
        }
        // Daruma2 takes the rate itself, whether or not the table has it: 7 % becomes 07,00. This
        // replaces whatever the search above found.
        if (formasDosModelos && impressora == QLatin1String("Daruma2"))
            codigo = rtl::FormatFloat(QStringLiteral("##.#0"), percIcms).rightJustified(5, QLatin1Char('0'));
        return codigo;
    }
    // The ST120 has its own codes and never falls through to the two-letter ones below; a
    // description it does not list gives an empty code.
    if (st120) {
        if (tributo == QLatin1String("Isento")) return QStringLiteral("I1");
        if (tributo == QStringLiteral("Subst. Tributária")) return QStringLiteral("F1");
        if (tributo == QStringLiteral("Não Incidente") || tributo == QStringLiteral("Serviços") ||
            tributo.startsWith(QStringLiteral("Não Sujeito ao ICMs ")))
            return QStringLiteral("N1");
        return {};
    }
    if (tributo == QLatin1String("Isento")) return QStringLiteral("II");
    if (tributo == QStringLiteral("Subst. Tributária")) return QStringLiteral("FF");
    if (tributo == QStringLiteral("Não Incidente")) return QStringLiteral("NN");
    // Without formasDosModelos a service line gets no code at all, as no later test matches it.
    if (formasDosModelos && tributo == QStringLiteral("Serviços")) return QStringLiteral("SR");
    const QString nsPrefixo = QStringLiteral("Não Sujeito ao ICMs ");
    if (tributo.startsWith(nsPrefixo)) {
        const QString n = tributo.mid(nsPrefixo.size());
        // One digit from 1 to 9 must follow the prefix: a final 3 gives #3, while 10 or nothing
        // gives an empty code.
        if (n.size() == 1 && n[0] >= QLatin1Char('1') && n[0] <= QLatin1Char('9'))
            return QLatin1Char('#') + n;
    }
    return {};
}

// reducao is the percentage of the value still taxed, not the part taken off. Zero or less means
// no reduction and returns the rate untouched, decimals included, whereas a reduced rate comes
// back as a whole percent.
double AliquotaReduzidaCupom(double percIcms, double reducao) {
    if (reducao <= 0) return percIcms;
    // In ten-thousandths, as the rate is kept; then a whole percent (17 % on 41,18 % of the value: 7).
    const qint64 reduzida = std::llround(reducao * double(std::llround(percIcms * 10000)) * 0.01);
    return rtl::StrToFloat(rtl::FormatFloat(QStringLiteral("00"), double(reduzida) / 10000.0));
}

// The customer's state comes first; the shop's own is used when the sale has no customer, the
// customer is not found, or its UF is null. A UF that is empty but not null is returned as it is.
QString EstadoDoTributoCupom(bde::Table& vendas, bde::Table& clientes, bde::Table& parametros) {
    // An empty table in browse state has no row to read. While a first sale is being inserted the
    // state is another one, and its COD_CLIENTE does count.
    const bool semLinha = vendas.State() == bde::DataSetState::Browse && vendas.IsEmpty();
    const QString cliente =
        semLinha ? QString() : vendas.FieldByName(QStringLiteral("COD_CLIENTE")).AsString().trimmed();
    if (!cliente.isEmpty()) {
        if (!clientes.Active()) clientes.Open();
        // Read without moving the shared customer table.
        const QVariant uf = clientes.Lookup(QStringLiteral("CODIGO"), {cliente}, QStringLiteral("UF"));
        if (!uf.isNull()) return uf.toString();
    }
    return parametros.FieldByName(QStringLiteral("UF")).AsString();
}

// Posts the current item row to stock under code 5. With estorno the same product, date and
// quantity go in with the opposite sign, so the row must still hold what was posted the first time
// for the two to cancel out.
void LancaEstoqueDoItem(bde::Table& itens, bde::Table& movimentos, bde::Table& produtos, bool estorno) {
    core::AtualizaEstoque(estorno ? QStringLiteral("-") : QStringLiteral("+"), QStringLiteral("5"),
                          itens.FieldByName(QStringLiteral("COD_PRODUTO")).AsString(),
                          itens.FieldByName(QStringLiteral("DT_NOTA")).AsDate(),
                          itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), movimentos, produtos,
                          core::MarcaDoDia::NaoMarca);
}

// Posts the same movement as LancaEstoqueDoItem without estorno, and also hands over the last-sale
// date, the product row already read and the screen's stock. The posting is flagged as running in
// the caller's transaction, so the caller has to hold one.
void LancaVendaDoItem(bde::Table& itens, bde::Table& movimentos, bde::Table& produtos, const QDate& emissao,
                      core::UltimasVendasMarcadas& marcadas, const bde::Table* produtoLido,
                      core::EstoqueDaTela* tela) {
    const QString codigo = itens.FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
    core::VendaNoEstoque venda;
    venda.ultimaVenda = emissao;
    venda.naTransacaoDoChamador = true;
    venda.produtoLido = produtoLido;
    venda.tela = tela;
    core::AtualizaEstoque(QStringLiteral("+"), QStringLiteral("5"), codigo,
                          itens.FieldByName(QStringLiteral("DT_NOTA")).AsDate(),
                          itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat(), movimentos, produtos,
                          core::MarcaDoDia::NaoMarca, venda);
    // Noted after the posting, so a posting that throws leaves no product and date in marcadas.
    core::AnotaUltimaVenda(marcadas, codigo, emissao);
}

// Returns no value when the table has no price for the product or the price is null, which the
// caller can tell from a price of zero. Lookup leaves the current row of precos where it was.
std::optional<double> PrecoDaTabela(bde::Table& precos, const QString& tabela, const QString& codigo) {
    if (!precos.Active()) precos.Open();
    const QVariant valor = precos.Lookup(QStringLiteral("CODIGO;COD_PRODUTO"), {tabela, codigo},
                                         QStringLiteral("VALOR_UNI"));
    if (valor.isNull()) return std::nullopt;
    return valor.toDouble();
}

// Builds the printer's item from the current row. The code is cut to 13 characters and the
// description comes out with 29 or 30: cut at 30, filled up to 29.
printers::TItemCupom MontaItemCupom(bde::Table& itens, const QString& codigo, const QString& descricao,
                                    const QString& aliquota, bool tresCasas) {
    printers::TItemCupom item;
    item.Codigo = codigo.left(13);
    item.Descricao = descricao.left(30).leftJustified(29, QLatin1Char(' '));
    item.Aliquota = aliquota;
    item.Quantidade = rtl::Currency::fromDouble(itens.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
    // The price passes through text to be rounded to the two or three decimals the coupon will
    // show, before it becomes currency.
    const QString preco =
        rtl::FormatFloat(tresCasas ? QStringLiteral("########0.000") : QStringLiteral("########0.00"),
                         itens.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat());
    item.PrecoUnitario = rtl::Currency::fromDouble(rtl::StrToFloat(preco));
    item.Desconto = rtl::Currency::fromDouble(itens.FieldByName(QStringLiteral("VL_DESC")).AsFloat());
    return item;
}

int TomaControleCupom(bde::Table& mestre, bool semSalto) {
    return core::TomaControle(mestre, semSalto ? core::controle::CupomSemSalto : core::controle::Cupom);
}

int LarguraMensagemCupom(const QString& impressora) {
    return impressora == QLatin1String("Schalter30") ? 40 : 48;
}

// Splits a text into rows of at most largura characters, breaking at blanks where it can. AB CDE
// at width 4 gives AB and CDE. A word longer than the row is cut at the width. An indent on the
// first row is kept, and blanks around a break are dropped. largura must be above zero, or a row
// would take nothing and the loop would not end.
QStringList QuebraEntrePalavras(const QString& texto, int largura) {
    QStringList linhas;
    QString resto = texto;
    while (resto.size() > largura) {
        qsizetype quebra = largura;
        // A blank just past the width means the last word ends exactly at the edge, so the full
        // row is used: ABCD EF at width 4 gives ABCD and EF.
        if (resto.at(largura) != QLatin1Char(' ')) {
            // The last blank of the row, after the indent: the word it starts goes to the next row.
            const qsizetype branco = resto.lastIndexOf(QLatin1Char(' '), largura - 1);
            qsizetype inicio = 0;
            while (inicio < resto.size() && resto.at(inicio) == QLatin1Char(' '))
                ++inicio;
            // A blank inside the indent is no place to break: it would give an empty row before
            // the text.
            if (branco > inicio) quebra = branco;
        }
        QString linha = resto.left(quebra);
        while (linha.endsWith(QLatin1Char(' ')))
            linha.chop(1);
        linhas << linha;
        resto = resto.mid(quebra);
        while (resto.startsWith(QLatin1Char(' ')))
            resto.remove(0, 1);
    }
    while (resto.endsWith(QLatin1Char(' ')))
        resto.chop(1);
    // An empty text still gives one empty row, so callers get at least one element.
    if (!resto.isEmpty() || linhas.isEmpty()) linhas << resto;
    return linhas;
}

// Rows are joined with no line ends. Each is filled to the full width, so the next one starts at a
// multiple of largura, and the width must be the printer's own for the rows to fall in place.
// Blank rows are left out.
QString BlocoImpressora(const QStringList& linhas, int largura) {
    QString bloco;
    for (const QString& linha : linhas) {
        if (linha.trimmed().isEmpty()) continue;
        for (const QString& parte : QuebraEntrePalavras(linha, largura))
            bloco += parte.leftJustified(largura, QLatin1Char(' '));
    }
    return bloco;
}

// Sends one closing to the call its model needs, since the models differ in the arguments they
// take. A name that no branch lists ends in the general FechaCupom, which gets neither the payment
// form nor the instalments.
void FechaCupomDoModelo(printers::TPrgFisc& prg, const QString& impressora, const FechamentoCupom& f) {
    const auto eh = [&impressora](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (impressora == QLatin1String(n)) return true;
        return false;
    };
    // The S7000 uses the Sweda closing only for a sale on credit; a cash sale on it goes to the
    // general closing at the end.
    if (eh({"Sweda", "Sweda ST120"}) || (impressora == QLatin1String("Sweda S7000") && f.aPrazo)) {
        prg.FechaCupomSweda(QString(f.tipo), f.mensagem, f.pago, f.ajuste, f.parcelas, f.forma);
    } else if (eh({"Schalter", "Schalter30"})) {
        prg.FechaCupomSchalter(f.tipo, f.mensagem, f.pago, f.ajuste, f.forma);
    } else if (eh({"Daruma", "Daruma2", "Elgin"})) {
        prg.FechaCupomElginDaruma(QString(f.tipo), f.mensagem, f.pago, f.ajuste, f.forma);
    } else if (impressora == QLatin1String("Urano")) {
        if (f.aPrazo)
            prg.PagaCupomUrano(QStringLiteral("-1"), QStringLiteral("A PRAZO"), f.pago);
        else
            prg.PagaCupomUrano(QStringLiteral("-2"), QStringLiteral("DINHEIRO"), f.pago);
        prg.EncerraDocumentoUrano(f.mensagem);
    } else {
        prg.FechaCupom(f.tipo, f.mensagem, f.pago, f.ajuste);
    }
}

QString FormaCartaoDoModelo(const QString& impressora) {
    if (impressora == QLatin1String("Sweda ST120")) return QStringLiteral("03");
    if (impressora == QLatin1String("Epson")) return QStringLiteral("1");
    return QStringLiteral("TEF");
}

QString FormaAVistaDoModelo(const QString& impressora) {
    if (impressora == QLatin1String("Sweda")) return QStringLiteral("N");
    if (impressora == QLatin1String("Daruma")) return QStringLiteral("1");
    if (impressora == QLatin1String("Daruma2")) return QStringLiteral("Dinheiro");
    // The others take their first form for an empty one ("01", "*A VISTA").
    return {};
}

void AbrePortaImpressora(printers::TPrgFisc& prg, const QString& impressora, int porta) {
    if (impressora == QLatin1String("Urano"))
        prg.IniciaDriver(porta);
    else if (impressora == QLatin1String("Sweda") || impressora == QLatin1String("Sweda S7000") ||
             impressora == QLatin1String("Sweda ST120"))
        prg.AbrePortaSerial(porta);
    else if (impressora == QLatin1String("Daruma"))
        prg.AbrePortaDaruma(porta);
    // The number is kept for every model, those with no opening call above included.
    prg.SetNumPorta(porta);
}

void FechaPortaImpressora(printers::TPrgFisc& prg, const QString& impressora, int porta) {
    if (impressora == QLatin1String("Sweda") || impressora == QLatin1String("Sweda ST120"))
        prg.FechaPortaSerial(porta);
    else if (impressora == QLatin1String("Urano") || impressora == QLatin1String("Urano2EFC"))
        prg.EncerraDriver(porta);
}

// True means that no model is chosen and the operator was told where to choose one. A name made of
// blanks counts as none.
bool AvisaSemImpressoraFiscal(const QString& impressora) {
    if (!impressora.trimmed().isEmpty()) return false;
    vcl::MessageDlg(QStringLiteral("Nenhuma impressora fiscal foi escolhida para a venda no balcão.\n\n"
                                   "Escolha o modelo em Utilitários, Parâmetros, página \"Parâmetros do "
                                   "Sistema\", quadro \"Impressora Fiscal:\", e a porta em Utilitários, "
                                   "Configura Impressora Fiscal, botão \"Configura\"."),
                    vcl::mtWarning, vcl::mbOK);
    return true;
}

// Gives six texts in a fixed order: name, address, city, state, postal code and documents. Empty
// data becomes blanks instead of dropping a text, so callers can go by position. On the Sweda
// models the address takes 30 columns and no phone; on the others address and phone share 38
// columns, as 22 + 3 + 13 or 24 + 1 + 13.
QStringList LinhasClienteCupom(const DadosClienteCupom& c, bool cadastrado, const QString& impressora,
                               bool formaPagtoVazia) {
    const bool sweda = impressora == QLatin1String("Sweda") || impressora == QLatin1String("Sweda S7000");
    QStringList l;
    l << campo(c.nome, 38);
    if (sweda)
        l << campo(c.endereco, 30);
    else if (cadastrado)
        l << campo(c.endereco, 22) + QStringLiteral("   ") + campo(c.fone, 13);
    else
        l << campo(c.endereco, 24) + QLatin1Char(' ') + campo(c.fone, 13);
    l << campo(c.cidade, 17) << campo(c.uf, 2) << campo(c.cep, 10);
    if (cadastrado)
        l << campo(c.documento, 19) + QStringLiteral("IE: ") + campo(c.inscricao, 15) +
                 (formaPagtoVazia ? QStringLiteral(" ") : QString());
    else
        l << campo(c.documento, 19) + QStringLiteral("IE: ") +
                 (c.inscricao.size() >= 15 ? c.inscricao.left(15) : campo(c.inscricao, 14)) +
                 QLatin1Char(' ');
    return l;
}

// Starts the sale's row and leaves it unposted for the caller to complete. controle must be a
// number already taken for this sale, as the items, the marks and the resuming all find the sale
// by it.
void NovoCabecalhoCupom(bde::Table& vendas, int controle, const QString& numero, const QString& conta) {
    vendas.Append();
    vendas.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(controle);
    vendas.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(numero);
    vendas.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(QStringLiteral("CF"));
    // Read once, so both dates agree even when midnight falls between the two lines.
    const QDate hoje = win::Clock::today();
    vendas.FieldByName(QStringLiteral("DT_EMISS")).SetAsDate(hoje);
    vendas.FieldByName(QStringLiteral("DT_SAIDA")).SetAsDate(hoje);
    vendas.FieldByName(QStringLiteral("HR_SAIDA")).SetAsString(core::HoraAtual());
    vendas.FieldByName(QStringLiteral("CONTA")).SetAsString(conta);
}

// Fills an item row the caller has already put in insert or edit. The control number, date, note
// number and series are copied from the current row of vendas, so that row must be this item's
// sale. Totals and taxes are not set here.
void PreencheItemCupom(bde::Table& itens, bde::Table& vendas, const QString& codigo, int seq,
                       const QString& descricao, double preco, double quantidade) {
    auto daVenda = [&vendas](const char* campo) -> const bde::Field& {
        return vendas.FieldByName(campo);
    };
    itens.FieldByName(QStringLiteral("CONTROLE")).SetAsInteger(daVenda("CONTROLE").AsInteger());
    itens.FieldByName(QStringLiteral("COD_PRODUTO")).SetAsString(codigo);
    itens.FieldByName(QStringLiteral("SEQ_PRODUTO")).SetAsInteger(seq);
    itens.FieldByName(QStringLiteral("NOME_PRODUTO")).SetAsString(descricao);
    itens.FieldByName(QStringLiteral("VL_UNITARIO")).SetAsFloat(preco);
    itens.FieldByName(QStringLiteral("DT_NOTA")).SetAsDate(daVenda("DT_EMISS").AsDate());
    itens.FieldByName(QStringLiteral("NRO_NOTA")).SetAsString(daVenda("NRO_NOTA").AsString());
    itens.FieldByName(QStringLiteral("SER_NOTA")).SetAsString(daVenda("SER_NOTA").AsString());
    itens.FieldByName(QStringLiteral("QUANTIDADE")).SetAsFloat(quantidade);
    itens.FieldByName(QStringLiteral("CLI_FORN")).SetAsString(QStringLiteral("Cliente"));
}

// Finds the sale that belongs to the coupon number the printer gives. When there is none, numero
// is still filled and the other fields keep their initial values.
CupomRetomado RetomaCupomAberto(printers::TPrgFisc& impressora, bde::Table& vendas, bde::Table& itens) {
    CupomRetomado r;
    QString coo;
    impressora.NumeroCupom(coo);
    r.numero = coo.trimmed().rightJustified(6, QLatin1Char('0'));
    // The machine is part of the key because two printers can reach the same coupon number.
    if (!vendas.Locate(QStringLiteral("NRO_NOTA;SER_NOTA;MAQUINA"),
                       {r.numero, QStringLiteral("CF"), core::T_Inicial->NomeMaquina()}))
        return r;
    r.controle = vendas.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    // Takes the highest number whatever the order of the rows, cancelled items included. It goes
    // over all the rows itens shows, so the table must be limited to the sale just located, and it
    // is left past its last row.
    for (itens.First(); !itens.Eof(); itens.Next())
        r.ultimoItem = std::max(r.ultimoItem, itens.FieldByName(QStringLiteral("SEQ_PRODUTO")).AsInteger());
    return r;
}

// A table may be in both lists. The machine's name goes into each posted row, which the searches
// by MAQUINA rely on, and the commit follows each post. T_Inicial is tested at the time of the
// post, not when the hooks are set.
void LigaGanchosDaVenda(std::initializer_list<bde::Table*> comMaquina,
                        std::initializer_list<bde::Table*> gravadas) {
    for (bde::Table* t : comMaquina)
        t->BeforePost = [](bde::Table& tabela) {
            if (core::T_Inicial)
                tabela.FieldByName(QStringLiteral("MAQUINA")).SetAsString(core::T_Inicial->NomeMaquina());
        };
    for (bde::Table* t : gravadas)
        t->AfterPost = [](bde::Table& tabela) {
            if (core::T_Inicial) core::T_Inicial->TblCommit(&tabela);
        };
}

vcl::TwwDBGrid* GradeItensCupom(QWidget* pai, bde::DataSource* itens) {
    auto* g = new vcl::TwwDBGrid(pai);
    g->setObjectName(QStringLiteral("wwDBGrid1"));
    g->SetDataSource(itens);
    g->SetColumns({{QStringLiteral("SEQ_PRODUTO"), QStringLiteral("Seq"), 4},
                   {QStringLiteral("NOME_PRODUTO"), QStringLiteral("Descrição do Produto"), 30},
                   {QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"), 14},
                   {QStringLiteral("VL_UNITARIO"), QStringLiteral("Valor Unitário"), 16},
                   {QStringLiteral("VL_TOTAL"), QStringLiteral("Total"), 14},
                   // "C": cancelled on the printer, out of the total.
                   {QStringLiteral("EDITA"), QStringLiteral("Canc."), 5}});
    // The grid is for display: it takes no edits and no focus, so a click or the Tab key leaves
    // the keyboard where it was.
    g->SetReadOnly(true);
    g->setFocusPolicy(Qt::NoFocus);
    return g;
}

// MAX gives one row even when nothing matches, with ULTIMO null, so having a row does not mean
// this machine has a coupon.
int UltimoCupomDaMaquina(const QString& banco) {
    bde::Query q;
    q.SetDatabaseName(banco);
    q.SetSQL(QStringLiteral("SELECT MAX(CONTROLE) AS ULTIMO FROM VENDDEVO WHERE MAQUINA = :maquina AND "
                            "SER_NOTA = :serie"));
    q.ParamByName(QStringLiteral("maquina")).SetAsString(core::T_Inicial->NomeMaquina());
    q.ParamByName(QStringLiteral("serie")).SetAsString(QStringLiteral("CF"));
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ULTIMO")).AsInteger();
}

// Null becomes -1, so that a control number of 0 is still told apart from no cash posting.
int ControleCaixaDaVenda(bde::Table& vendas) {
    const bde::Field& campo = vendas.FieldByName(QStringLiteral("CTRL_LCTCX"));
    return campo.IsNull() ? -1 : campo.AsInteger();
}

// Undoes a sale's cash posting with an entry of the same value and account, then corrects the
// account's balance. The original row stays in the book. A negative controleCaixa means there was
// no posting and nothing is done.
void EstornaCaixaDaVenda(int controleCaixa, const QString& documento, const QString& historico) {
    if (controleCaixa < 0) return;
    core::TT_Inicial& f = *core::T_Inicial;
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT DATA, VALOR, CONTA, AUXILIAR FROM TBLCAIXA WHERE CTRL_LCTS = :controle"));
    q.ParamByName(QStringLiteral("controle")).SetAsInteger(controleCaixa);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
        if (!q.FieldByName(QStringLiteral("AUXILIAR")).AsString().trimmed().isEmpty()) continue; // other book
        const QDate data = q.FieldByName(QStringLiteral("DATA")).AsDate();
        const double valor = q.FieldByName(QStringLiteral("VALOR")).AsFloat();
        const QString conta = q.FieldByName(QStringLiteral("CONTA")).AsString();
        // With no positive value there is nothing to put back, and the search ends here too.
        if (valor <= 0) return;
        const rtl::Currency quanto = rtl::Currency::fromDouble(valor);
        // The reversal carries the original entry's date, month and year, not today's, so it falls
        // in the same period as the entry it undoes.
        core::GravaMovCaixa(*f.wwTbl_MovCaixa, *f.wwTbl_PlanoCta, documento, data, QStringLiteral("0"),
                            historico, QString(), conta, QStringLiteral("EXCLUSAO"), quanto, data.month(),
                            data.year(), controleCaixa, core::Sentido::Entrada);
        // Movement and balance go together: same account, same single day, same amount. Changing
        // one without the other would leave the book and the balances apart.
        core::AtualizaSaldoCaixa(QStringLiteral("EXCLUSAO"), conta, conta, data, data, quanto, quanto,
                                 *f.wwTbl_PlanoCta, *f.wwtbl_parametros, *f.wwTbl_SldCaixa,
                                 core::Sentido::Entrada);
        // One row is reversed at most: the first that has no AUXILIAR.
        return;
    }
}

QString NumeroCupomTexto(const QString& coo) {
    return QStringLiteral("Cupom ") + coo.rightJustified(6, QLatin1Char('0'));
}

void PreparaTicketElgin(ecf::Elgin& elgin) {
    static const QByteArray kPreparo[] = {
        QByteArray("\x1b-\x00", 3),
        QByteArray("\x1b"
                   "F"),
        QByteArray("\x1b"
                   "5"),
        QByteArray("\x1b"
                   "T"),
        QByteArray("\x1bM\x01", 3),
        QByteArray("\x1bW\x00", 3),
        QByteArray("\x1b \x01", 3),
    };
    for (const QByteArray& c : kPreparo)
        elgin.Wind_EnviaComando(c, int(c.size()));
}

bool ComecaComUm(const QString& texto, std::initializer_list<const char*> prefixos) {
    for (const char* p : prefixos)
        if (texto.startsWith(QLatin1String(p))) return true;
    return false;
}

// The file's presence is all that counts; its content is not read.
bool MarcadorSistema(const QString& nome) {
    return QFile::exists(win::mapPath(QStringLiteral("c:\\Sistema\\") + nome));
}

void AvisoNaoDisponivel(const QString& oque) {
    vcl::MessageDlg(oque + QStringLiteral(" ainda não está disponível nesta versão."), vcl::mtInformation,
                    vcl::mbOK);
}

QString ArquivoMarca(const QString& nome) {
    return win::programFolder() + QLatin1Char('/') + nome;
}

// Writes a mark whole, one entry to a line, replacing the one before. Entries are found again by
// position, so none may contain a line break. False means the mark was not written, with the
// reason left in porque.
bool GravaMarca(const QString& nome, const QStringList& linhas, QString* porque) {
    win::ensureFolder(win::programFolder());
    QByteArray texto;
    for (const QString& l : linhas)
        texto += l.toUtf8() + '\n';
    return win::writeFileDurably(ArquivoMarca(nome), texto, porque);
}

// No value means there is no mark. A mark that exists but cannot be opened gives an empty list, so
// callers see a damaged mark and not an absent one. A written mark of two entries reads back as
// three, the last one empty; callers use value(), which gives an empty text past the end.
std::optional<QStringList> LeMarca(const QString& nome) {
    QFile f(ArquivoMarca(nome));
    if (!f.exists()) return std::nullopt;
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return QStringList();
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
}

void ApagaMarca(const QString& nome) {
    QFile::remove(ArquivoMarca(nome));
}

void LimpaGravacoesInterrompidas() {
    for (const QString& pasta : {win::programFolder(), win::mapPath(QStringLiteral("\\ZGA"))})
        win::removeStaleAsideFiles(pasta);
}

// False covers both a printer that gives no number and a text that is not one; atual is not to be
// used then.
bool LeituraImpressora::numero(int& atual) {
    QString coo;
    if (!numeroCupom(coo)) return false;
    bool lido = false;
    atual = coo.trimmed().toInt(&lido);
    return lido;
}

// The text alone does not tell a failed reading, so the result is taken from Executed straight
// after the command.
bool LeituraPrgFisc::numeroCupom(QString& coo) {
    m_prg.NumeroCupom(coo);
    return m_prg.Executed();
}

// To be called before the printer is told to open a coupon. The sale has no numbers yet, so the
// first two entries are blank and the fifth keeps the printer's number as it was before.
// AchaCupomInterrompido compares the two numbers to learn whether a coupon was opened.
void MarcaAberturaCupom(LeituraImpressora& impressora, const QString& marca) {
    QString antes;
    // With no number to compare later the mark would be of no use, so none is written.
    if (impressora.numeroCupom(antes))
        GravaMarca(marca, {QString(), QString(), core::T_Inicial->NomeMaquina(), kAbrindo, antes.trimmed()});
}

// Replaces the opening mark once control and coupon number are known. It has no fourth entry,
// which is how AchaCupomInterrompido tells the two kinds apart.
bool MarcaCupomAberto(const QString& marca, int controle, const QString& numero, QString* porque) {
    return GravaMarca(marca, {QString::number(controle), numero, core::T_Inicial->NomeMaquina()}, porque);
}

// Decides what to do about a coupon left by a stopped program, from three sources: the mark, the
// sale table and the printer's number. The result says to go on with the sale, make a new header,
// cancel, or report a damaged mark; the initial value means nothing is pending. When the action is
// to go on, vendas is left on the sale. The mark is removed here only when nothing is left to
// resume.
CupomInterrompido AchaCupomInterrompido(LeituraImpressora& leitura, const QString& marca, bde::Table& vendas,
                                        const QString& impressora) {
    using Acao = CupomInterrompido::Acao;
    CupomInterrompido r;
    const std::optional<QStringList> linhas = LeMarca(marca);
    if (!linhas) return r;
    // A folder shared by workstations holds each one's mark in turn: another one's coupon is not ours.
    if (const QString maquina = linhas->value(2).trimmed();
        !maquina.isEmpty() && maquina != core::T_Inicial->NomeMaquina())
        return r;
    if (linhas->value(3).trimmed() == kAbrindo) {
        // Stopped while the printer opened a coupon: when it went on by exactly one number since, that
        // coupon is this sale's; otherwise it opened nothing.
        bool ok = false;
        const int antes = linhas->value(4).trimmed().toInt(&ok);
        int atual = 0;
        const bool lido = leitura.numero(atual);
        // If the mark has 122, a printer now at 123 opened this sale's coupon. At 122 it opened
        // nothing, and at any other number the coupon cannot be matched, so the mark goes.
        if (!ok || !lido || atual != antes + 1) {
            ApagaMarca(marca);
            return r;
        }
        r.nota = QString::number(atual).rightJustified(6, QLatin1Char('0'));
        // The sale's row may have been posted before the stop. If it is there and not cancelled
        // the sale goes on with it; otherwise the coupon exists on the printer alone and needs a
        // header.
        if (vendas.Locate(QStringLiteral("NRO_NOTA;SER_NOTA;MAQUINA"),
                          {r.nota, QStringLiteral("CF"), core::T_Inicial->NomeMaquina()}) &&
            vendas.FieldByName(QStringLiteral("OBSERV1")).AsString() != QLatin1String("Canc.")) {
            r.controle = vendas.FieldByName(QStringLiteral("CONTROLE")).AsInteger();
            r.acao = Acao::Continua;
        } else {
            r.acao = Acao::NovoCabecalho;
        }
        return r;
    }
    bool ok = false;
    r.controle = linhas->value(0).trimmed().toInt(&ok);
    r.nota = linhas->value(1).trimmed();
    // The mark is kept, so the damage is reported again until someone deals with it.
    if (!ok || r.controle <= 0 || r.nota.isEmpty()) {
        r.acao = Acao::Danificada;
        return r;
    }
    if (!vendas.Locate(QStringLiteral("CONTROLE"), {r.controle}) ||
        vendas.FieldByName(QStringLiteral("OBSERV1")).AsString() == QLatin1String("Canc.")) {
        ApagaMarca(marca);
        // A fresh result, because r already holds the control and number read from the mark.
        return {};
    }
    // The printer went on to other documents only when its document number passed the coupon's; a number
    // it does not give (or one some models give lower while the coupon is open) leaves the coupon to go on,
    // where the coupon's cancellation still cancels it on both sides. The Schalter gives its last number
    // plus one, which with the coupon still open is one past it.
    int atual = 0;
    const bool lido = leitura.numero(atual);
    // For coupon 000123 a reading of 123 or less goes on and 124 cancels; on the Schalter 124
    // still goes on and 125 cancels.
    const int ultimoDoCupom = r.nota.toInt() + (impressora == QLatin1String("Schalter") ? 1 : 0);
    r.acao = !lido || atual <= ultimoDoCupom ? Acao::Continua : Acao::Cancela;
    // The coupon's own number, no longer open: the printer ended it, and a closing ended has its own mark
    // (finished before this), so it was cancelled.
    if (bool aberto = true; r.acao == Acao::Continua && lido && atual == r.nota.toInt() &&
                            leitura.cupomAberto(aberto) && !aberto)
        r.acao = Acao::Cancela;
    return r;
}

void AvisaMarcaDanificada(const QString& marca) {
    vcl::MessageDlg(QStringLiteral("A marca do cupom interrompido (") + ArquivoMarca(marca) +
                        QStringLiteral(") está danificada. Verifique a última venda."),
                    vcl::mtError, vcl::mbOK);
}

void AvisaVendaCanceladaNaRetomada(const QString& nota) {
    vcl::MessageDlg(NumeroCupomTexto(nota) +
                        QStringLiteral(" ficou aberto quando o programa parou e a "
                                       "impressora não o tem mais: a venda foi cancelada."),
                    vcl::mtWarning, vcl::mbOK);
}

// Finds an item that was saved but may not have been printed, and returns its number for the
// caller to deal with, or 0 when there is nothing to do. With items 1 to 3 saved and 2 as the last
// one noted, the operator is asked about item 3. Cancelled items are left out.
int ConfereItemInterrompido(bde::Table& itens, int controle) {
    int seq = 0;
    for (itens.First(); !itens.Eof(); itens.Next())
        if (itens.FieldByName(QStringLiteral("EDITA")).AsString() != QLatin1String("C"))
            seq = std::max(seq, itens.FieldByName(QStringLiteral("SEQ_PRODUTO")).AsInteger());
    // A record that is unreadable or belongs to another sale reads as 0, so the question is asked
    // then too.
    if (seq == 0 || UltimoItemImpresso(controle) >= seq) return 0;
    // The loop left the table past its end. This puts it on the item in question, where it stays
    // for the caller.
    if (!itens.Locate(QStringLiteral("SEQ_PRODUTO"), {seq})) return 0;
    const QString nome = itens.FieldByName(QStringLiteral("NOME_PRODUTO")).AsString().trimmed();
    if (vcl::MessageDlg(
            QStringLiteral("O programa parou ao registrar o item %1 (%2). Ele foi impresso no cupom?")
                .arg(seq)
                .arg(nome),
            vcl::mtConfirmation, vcl::mbYes | vcl::mbNo) == vcl::mrYes) {
        // Brings the record up to date, so the same question is not asked at the next start.
        AnotaItemImpresso(controle, seq);
        return 0;
    }
    return seq;
}

namespace {
const QString kItemImpresso = QStringLiteral("ItemImpresso.txt");

// The mark of the last item printed is written on every item: the file stays open and its one record, of
// a fixed width, is written over in place, so it is never seen empty or cut (readers skip the blanks).
constexpr int kLarguraItemImpresso = 24;

// Owns the descriptor: closed on destruction or by fecha, which may be called again without harm
// because fd goes back to -1.
struct ArquivoItemImpresso {
    QString raiz; // the root the file was opened under
    int fd = -1;
    ~ArquivoItemImpresso() { fecha(); }
    void fecha() {
        if (fd >= 0) ::close(fd);
        fd = -1;
    }
};
} // namespace

// To be called after the item came out on the printer. A failure is not reported: the older record
// stays, and ConfereItemInterrompido then asks the operator about the item.
void AnotaItemImpresso(int controle, int seq) {
    static ArquivoItemImpresso arquivo;
    struct stat st {};
    // Another root, or the file removed or replaced since: opened again. The folder is looked for on the
    // disk only then, not on every item.
    const QString raiz = win::rootFolder();
    // No links left means the name was removed or now points to another file. Writing through the
    // old descriptor would succeed, but no reader would see it.
    if (arquivo.fd >= 0 && (arquivo.raiz != raiz || ::fstat(arquivo.fd, &st) != 0 || st.st_nlink == 0))
        arquivo.fecha();
    const bool novo = arquivo.fd < 0;
    if (novo) {
        arquivo.fd = ::open(QFile::encodeName(ArquivoMarca(kItemImpresso)).constData(),
                            O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (arquivo.fd < 0) return;
        arquivo.raiz = raiz;
    }
    // "controle seq", blanks up to the width, a line's end: made in place, with no text on the heap.
    std::array<char, 2 * 12 + kLarguraItemImpresso> registro;
    // An int takes at most 11 characters, sign included, so 12 are enough and to_chars cannot
    // fail. Two of the longest with the blank between make 23, and the line's end makes 24, so the
    // record has the same length for any numbers.
    char* fim = std::to_chars(registro.data(), registro.data() + 12, controle).ptr;
    *fim++ = ' ';
    fim = std::to_chars(fim, fim + 12, seq).ptr;
    while (fim - registro.data() < kLarguraItemImpresso - 1)
        *fim++ = ' ';
    *fim++ = '\n';
    const auto tamanho = fim - registro.data();
    // Writes from the start of the file whatever its position. After a short write the file is
    // closed, and the next item opens it again.
    if (::pwrite(arquivo.fd, registro.data(), size_t(tamanho), 0) != tamanho) {
        arquivo.fecha();
        return;
    }
    // A file left by an older record format may be longer.
    if (novo && ::ftruncate(arquivo.fd, tamanho) != 0) arquivo.fecha();
}

// Returns 0 unless the record has two fields and the first is this sale. A record of 1234 5 gives
// 5 for sale 1234 and 0 for any other. Merging the blanks drops the filling and the line's end.
int UltimoItemImpresso(int controle) {
    QFile f(ArquivoMarca(kItemImpresso));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    const QList<QByteArray> campos = f.readAll().simplified().split(' ');
    if (campos.size() != 2 || campos[0].toInt() != controle) return 0;
    return campos[1].toInt();
}

// Tells the hook, when one is set, which step of the closing was just reached; with none set it
// does nothing.
void PassoFechamento(const char* nome) {
    if (PassoDoFechamento) PassoDoFechamento(nome);
}

// Three outcomes: no mark, a mark that cannot be used (existe without valido), and a usable one. A
// usable mark has a positive control number and one of the two known phases; the coupon number is
// not checked.
FechamentoPendente LeFechamentoPendente(const QString& marca) {
    FechamentoPendente p;
    const std::optional<QStringList> linhas = LeMarca(marca);
    if (!linhas) return p;
    p.existe = true;
    bool ok = false;
    p.controle = linhas->value(0).trimmed().toInt(&ok);
    p.nota = linhas->value(1).trimmed();
    p.fase = linhas->value(2).trimmed();
    p.valido = ok && p.controle > 0 &&
               (p.fase == QLatin1String(kFaseImpressora) || p.fase == QLatin1String(kFaseFechado));
    return p;
}

bool GravaFechamentoPendente(const QString& marca, int controle, const QString& nota, const char* fase,
                             QString* porque) {
    return GravaMarca(marca, {QString::number(controle), nota, QLatin1String(fase)}, porque);
}

// To be called before the printer closes the coupon. On false the operator has been told and no
// mark can be relied on, so a stop from there on could not be resumed.
bool MarcaFechamentoNaImpressora(const QString& marca, int controle, const QString& nota) {
    QString porque;
    if (GravaFechamentoPendente(marca, controle, nota, kFaseImpressora, &porque)) return true;
    vcl::MessageDlg(QStringLiteral("Não foi possível gravar o controle do fechamento em ") +
                        ArquivoMarca(marca) + QStringLiteral(": ") + porque + QLatin1Char('.'),
                    vcl::mtError, vcl::mbOK);
    return false;
}

// The control number on the sale is not enough, as it may be there with no cash row behind it; the
// rows themselves are counted.
bool CaixaJaLancado(bde::Table& vendas) {
    const int controle = ControleCaixaDaVenda(vendas);
    if (controle < 0) return false;
    bde::Query q;
    q.SetSQL(QStringLiteral("SELECT COUNT(*) AS N FROM TBLCAIXA WHERE CTRL_LCTS = :controle"));
    q.ParamByName(QStringLiteral("controle")).SetAsInteger(controle);
    q.Open();
    return q.FieldByName(QStringLiteral("N")).AsInteger() > 0;
}

// The printer is asked first, and the operator only when it cannot tell whether a coupon is open.
// For coupon 000123, no open coupon means it was closed, and so does an open one numbered 124. An
// open coupon whose number cannot be read counts as not closed.
bool CupomFoiFechado(LeituraImpressora& leitura, const QString& nota) {
    // Another number open means this one was closed before it.
    if (bool aberto = false; leitura.cupomAberto(aberto)) {
        if (!aberto) return true;
        int atual = 0;
        return leitura.numero(atual) && atual != nota.trimmed().toInt();
    }
    return vcl::MessageDlg(QStringLiteral("O fechamento do Cupom ") + nota +
                               QStringLiteral(" foi interrompido. O cupom foi fechado na impressora?"),
                           vcl::mtConfirmation, vcl::mbYes | vcl::mbNo) == vcl::mrYes;
}

// Completes a sale whose closing was cut short. True means no closing is pending any more; false
// means a damaged mark or a failed posting, and the mark stays in both cases. The mark goes last,
// so a stop at any step makes the next start run them all again; posta and diario must therefore
// accept being repeated.
bool RetomaFechamento(const QString& marca, const QString& marcaCupom, bde::Table& vendas,
                      LeituraImpressora& leitura, const std::function<bool()>& posta,
                      const std::function<void(const QString& nota)>& diario) {
    const FechamentoPendente p = LeFechamentoPendente(marca);
    if (!p.existe) return true;
    if (!p.valido) {
        vcl::MessageDlg(QStringLiteral("O controle do fechamento interrompido (") + ArquivoMarca(marca) +
                            QStringLiteral(") está danificado. Verifique a última venda."),
                        vcl::mtError, vcl::mbOK);
        return false;
    }
    if (!vendas.Active()) vendas.Open();
    // With no sale there is nothing to complete, so the mark is dropped and does not block the
    // next sales.
    if (!vendas.Locate(QStringLiteral("CONTROLE"), {p.controle})) {
        vcl::MessageDlg(QStringLiteral("A venda do Cupom ") + p.nota +
                            QStringLiteral(", interrompida no fechamento, não foi encontrada."),
                        vcl::mtWarning, vcl::mbOK);
        ApagaMarca(marca);
        return true;
    }
    // The closed phase was written after the printer finished, so the printer is asked only in the
    // earlier phase. If the coupon was not closed, the sale stays open and the operator is told to
    // cancel it.
    if (p.fase != QLatin1String(kFaseFechado) && !CupomFoiFechado(leitura, p.nota)) {
        ApagaMarca(marca);
        vcl::MessageDlg(QStringLiteral("A venda do Cupom ") + p.nota +
                            QStringLiteral(" continua em aberto: cancele o cupom com \"Cancela Último\"."),
                        vcl::mtWarning, vcl::mbOK);
        return true;
    }
    // Whatever the first pass got done is found done (the cash posting, the day coupon file's lines) and
    // not done again.
    if (!posta()) return false; // the mark stays
    PassoFechamento("lancado");
    // The coupon's mark is removed only when it is for this same sale; one for another control
    // number is left alone.
    if (const std::optional<QStringList> aberto = LeMarca(marcaCupom);
        aberto && aberto->value(0).trimmed().toInt() == p.controle)
        ApagaMarca(marcaCupom);
    diario(p.nota);
    PassoFechamento("diario");
    ApagaMarca(marca);
    vcl::MessageDlg(QStringLiteral("A venda do Cupom ") + p.nota +
                        QStringLiteral(", fechado na impressora antes da interrupção, foi concluída."),
                    vcl::mtInformation, vcl::mbOK);
    return true;
}

// Stands before a sale is opened or closed, so that an earlier unfinished closing is completed
// first. True lets the caller go on.
bool SemFechamentoPendente(const QString& marca, int controleAberto, const std::function<bool()>& retoma) {
    const FechamentoPendente p = LeFechamentoPendente(marca);
    // A pending closing of the very sale now open is no obstacle: it is the one being closed. A
    // damaged mark does not get this pass, whatever number it holds.
    if (!p.existe || (p.valido && p.controle == controleAberto)) return true;
    if (retoma()) return true;
    vcl::MessageDlg((p.valido ? QStringLiteral("A venda do Cupom ") + p.nota : QStringLiteral("Uma venda")) +
                        QStringLiteral(", interrompida no fechamento, ainda não foi concluída: nenhuma outra "
                                       "venda é aberta ou fechada antes dela. Tente de novo."),
                    vcl::mtWarning, vcl::mbOK);
    return false;
}

void AvisaFechamentoNaoConcluido(const QString& nota) {
    vcl::MessageDlg(QStringLiteral("O Cupom ") + nota +
                        QStringLiteral(" foi fechado na impressora, mas a venda não foi concluída. Ela "
                                       "será concluída antes do próximo cupom ou na próxima abertura desta "
                                       "tela."),
                    vcl::mtWarning, vcl::mbOK);
}

} // namespace counter
