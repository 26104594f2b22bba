// The printer dialogue of the closing: the coupon's closing message and payment per printer model, the
// card payment, then the second copy, carnê and debit authorisation the operator asks for.
#include "BemaVend.h"

#include "BemaVendRotinas.h"
#include "ComandosBalcao.h"
#include "core/Auto0000.h"
#include "platform/bde/Field.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/DBControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <cmath>
#include <initializer_list>

namespace counter {

// Helpers of this file only; called qualified, so a unity build keeps them apart from the others.
namespace dlg {

// Cut to n characters and blanks added on the right up to n.
QString direita(const QString& s, int n) {
    return s.left(n).leftJustified(n, QLatin1Char(' '));
}

// Blanks added on the left up to n (never cut).
QString esquerda(const QString& s, int n) {
    return s.rightJustified(n, QLatin1Char(' '));
}

QString valor(const char* formato, double v) {
    return rtl::FormatFloat(QString::fromLatin1(formato), v);
}

rtl::Currency moeda(double v) {
    return rtl::Currency::fromDouble(v);
}

const QString kAssinatura = kAssinaturaCupom;
const QString kAutorizacao = QStringLiteral("Autorização Elegê");
const QString kPergunta2aVia = QStringLiteral("Emitir 2a. Via?");
const QString kPerguntaCarne = QStringLiteral("Emitir CARNÊ?");
const QString kPerguntaElege = QStringLiteral("Emitir Autorização Elegê?");

} // namespace dlg

void TVenda_balcao::iniciaDialogo() {}

// ---------------------------------------------------------------- helpers

QString& TVenda_balcao::linhaCupom(int n) {
    while (LinhasCupom.size() < 20)
        LinhasCupom << QString();
    return LinhasCupom[n - 1];
}

bool TVenda_balcao::temClienteCupom() const {
    return !Cliente1->text().trimmed().isEmpty() ||
           !wwtbl_vendas->FieldByName(QStringLiteral("COD_CLIENTE")).AsString().trimmed().isEmpty();
}

bool TVenda_balcao::perguntaSimNao(const QString& texto) const {
    return vcl::MessageDlg(texto, vcl::mtConfirmation, vcl::mbYes | vcl::mbNo) == vcl::mrYes;
}

// Header marks are posted at once, and the row is left in edit for the rest of the closing.
// A mark on the sale header, posted at once; the row goes back in edit for the rest of the closing.
void TVenda_balcao::gravaCabecalhoVenda(const char* campo, const QString& texto) {
    bde::Table& v = *wwtbl_vendas;
    if (!v.Active() || v.IsEmpty()) return;
    v.Edit();
    v.FieldByName(QLatin1String(campo)).SetAsString(texto);
    v.Post();
    v.Edit();
}

bool TVenda_balcao::perfilLaticinio() const {
    return PerfilLaticinio(parametro("RAZAO_SOCIAL"));
}

// The name of the payment form of the installments (ACADFPGT).
QString TVenda_balcao::nomeFormaPagamento() {
    bde::Table& r = *wwtbl_ctasreceber;
    if (!r.Active() || r.IsEmpty()) return {};
    r.First();
    const QString codigo = r.FieldByName(QStringLiteral("FORMA_PAGTO")).AsString();
    bde::Table& fp = *core::T_Inicial->wwtbl_Fpagto;
    if (!fp.Active()) fp.Open();
    return fp.Lookup(QStringLiteral("CODIGO"), {codigo}, QStringLiteral("NOME")).toString();
}

// The code of the payment type shown in TipoPagamento (AcadTPagto).
QString TVenda_balcao::codigoTipoPagamento() {
    bde::Table& tp = *core::T_Inicial->TPagto;
    if (!tp.Active()) tp.Open();
    return tp.Lookup(QStringLiteral("Tipo"), {TipoPagamento->text()}, QStringLiteral("Codigo")).toString();
}

// The Schalter 30 prints 40 columns: the customer lines lose their widest blanks, and on a credit sale the
// installment lines too.
void TVenda_balcao::estreitaSchalter30(bool parcelas) {
    linhaCupom(1).remove(30, 8);
    linhaCupom(2).remove(16, 8);
    linhaCupom(3).remove(10, 8);
    linhaCupom(6).remove(19, 4);
    linhaCupom(6).remove(30, 4);
    linhaCupom(7).remove(0, 8);
    if (!parcelas) return;
    if (!linhaCupom(10).isEmpty()) linhaCupom(9) = linhaCupom(9).leftJustified(14, QLatin1Char(' '));
    if (linhaCupom(14) != QString(12, QLatin1Char(' ')))
        linhaCupom(13) = linhaCupom(13).leftJustified(14, QLatin1Char(' '));
    linhaCupom(16).remove(0, 6);
    linhaCupom(18).remove(0, 6);
    linhaCupom(17).remove(0, 8);
    linhaCupom(19).remove(0, 8);
    linhaCupom(19).remove(40, 8);
    if (!linhaCupom(12).isEmpty()) linhaCupom(12) = QStringLiteral(" Venc:") + linhaCupom(12);
}

// The Sweda's customer block in 40-column rows.
QString TVenda_balcao::blocoClienteSweda(bool comPagto) {
    QString b = QStringLiteral("Nome....: ") + dlg::direita(linhaCupom(1), 30) +
                QStringLiteral("Endereco: ") + dlg::direita(linhaCupom(2), 30) +
                QStringLiteral("Cidade..: ") + dlg::direita(linhaCupom(3), 12) + QLatin1Char(' ') +
                dlg::direita(linhaCupom(4), 2) + QStringLiteral(" CEP:") + dlg::direita(linhaCupom(5), 10) +
                QStringLiteral("CPF/CGC.: ") + dlg::direita(linhaCupom(6), 19) +
                QString(11, QLatin1Char(' ')) + QStringLiteral("I.E.....: ") +
                dlg::direita(linhaCupom(6).mid(23, 15), 15) + QString(15, QLatin1Char(' '));
    if (comPagto) b += QStringLiteral("Pagto...: ") + linhaCupom(7);
    return b;
}

// The down-payment receipt of each receivable row without installment number.
void TVenda_balcao::emiteRecibosEntrada() {
    bde::Table& r = *wwtbl_ctasreceber;
    if (!r.Active()) return;
    for (r.First(); !r.Eof(); r.Next())
        if (r.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0) EmiteRecibo1();
}

// ---------------------------------------------------------------- the dialogue

bool TVenda_balcao::DialogoFechamento(QChar tipoAjuste, double valorAjuste, double valorPago) {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    const QString modelo = impressora();
    const auto eh = [&modelo](std::initializer_list<const char*> nomes) {
        for (const char* n : nomes)
            if (modelo == QLatin1String(n)) return true;
        return false;
    };
    bde::Table& venda = *wwtbl_vendas;
    bde::Table& contas = *wwtbl_ctasreceber;
    if (!contas.Active()) contas.Open();
    contas.CheckBrowseMode();
    const bool aPrazo = !vendaAVista();
    m_fechouAPrazo = aPrazo;
    const bool cartao = TipoPagamento->text() == QLatin1String("TEF");
    const bool cliente = temClienteCupom();
    const QString tipoPagto = TipoPagamento->text();
    const rtl::Currency ajuste = dlg::moeda(valorAjuste);
    // An edition's own closing (see Opcoes::fechamentoDaEdicao); the models it does not name close as here.
    const bool edicao = m_opcoes.fechamentoDaEdicao;
    const bool simples = m_opcoes.fechamentoSimples;
    // The models whose credit close takes the adjustment, one payment and the message in three calls.
    const bool tresPassos =
        eh({"Bematech", "Bematech II", "Bematech 2100", "Epson", "Sweda S7000", "Sweda ST200"});
    const bool schalter = eh({"Schalter", "Schalter30"});
    linhaCupom(20); // lines 1 to 20 exist from here on

    // Every model but these lays its message out in rows of its own width, broken between words; these
    // three build their blocks field by field for their own rows.
    const bool blocoProprio = eh({"Sweda", "Sweda S7000", "Daruma"});
    const int largura = LarguraMensagemCupom(modelo);
    const bool bematech = eh({"Bematech II", "Bematech", "Bematech 2100"});
    // The promotional message in whole words; the blanks before it only filled a row out.
    const QStringList promocional = QuebraEntrePalavras(MensagemCupom.trimmed(), largura);

    QString mensagem;
    QString textoParcelas; // the Sweda's installment text
    // The simple closing's customer block: four rows of 48 columns after the name.
    const auto blocoCliente = [this](const QString& nome) {
        return QStringLiteral("Nome....: ") + nome + QStringLiteral("Endereco: ") +
               dlg::direita(linhaCupom(2), 38) + QStringLiteral("Cidade..: ") +
               dlg::direita(linhaCupom(3), 18) + QStringLiteral(" UF:") + dlg::direita(linhaCupom(4), 2) +
               QStringLiteral(" CEP:") + dlg::direita(linhaCupom(5), 9) + QStringLiteral("CPF/CGC.: ") +
               dlg::direita(linhaCupom(6), 38);
    };
    if (aPrazo) {
        // A credit sale pays the coupon's total whatever amount was typed: the down payment and the rest.
        valorPago = std::round(venda.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat() * 100) / 100;

        // 1. Subtotal adjustment (the simple closing's three calls send it with the payment).
        if (bematech && !simples) prg.IniciaFechamentoCupom(tipoAjuste, valorAjuste);

        // 2. Installment lines (three share one printed row), only for up to six installments.
        double entrada = 0;
        if (contas.RecordCount() <= 6) {
            int k = 0;
            for (contas.First(); !contas.Eof(); contas.Next(), ++k) {
                if (k == 0 && contas.FieldByName(QStringLiteral("COD_PARC")).AsInteger() == 0)
                    entrada = contas.FieldByName(QStringLiteral("VALOR")).AsFloat();
                linhaCupom(8 + 2 * k) =
                    QLatin1Char(' ') +
                    contas.FieldByName(QStringLiteral("VENCTO")).AsDate().toString("dd/MM");
                linhaCupom(9 + 2 * k) =
                    QLatin1Char(' ') +
                    dlg::esquerda(
                        dlg::valor("###0.00", contas.FieldByName(QStringLiteral("VALOR")).AsFloat()), 7);
            }
            for (; k < 6; ++k) {
                linhaCupom(8 + 2 * k) = QString(6, QLatin1Char(' '));
                linhaCupom(9 + 2 * k) = QString(8, QLatin1Char(' '));
            }
            // The edition's prefixes fill each row of three installments to 48 columns.
            const bool venc = edicao || simples;
            linhaCupom(8) = (venc ? QStringLiteral("Venc.:") : QStringLiteral("Venc:")) + linhaCupom(8);
            if (linhaCupom(14) != QString(6, QLatin1Char(' ')))
                linhaCupom(14) =
                    (venc ? QStringLiteral("Venc.:") : QStringLiteral(" Venc:")) + linhaCupom(14);
            else
                linhaCupom(14) = dlg::esquerda(linhaCupom(14), 12);
        }

        // 3. Down payment: only one there is (a payment of nothing is refused by the printers).
        double restante = valorPago;
        if (simples) {
            // The titles' payment form pays the whole total; the down payment is the cash book's.
            if (venda.State() != bde::DataSetState::Edit && venda.State() != bde::DataSetState::Insert)
                venda.Edit();
            venda.FieldByName(QStringLiteral("VLR_PAGO")).SetAsFloat(valorPago);
            venda.FieldByName(QStringLiteral("TROCO")).SetAsFloat(0);
            venda.Post();
            venda.Edit();
        } else if (eh({"Bematech 2100", "Bematech"})) {
            if (entrada > 0) {
                prg.EfetuaFormaPagamento(modelo == QLatin1String("Bematech")
                                             ? QStringLiteral("ENTRADA        ")
                                             : QStringLiteral("DINHEIRO       "),
                                         dlg::moeda(entrada));
                restante = std::round((valorPago - entrada) * 100) / 100;
            }
            if (venda.State() != bde::DataSetState::Edit && venda.State() != bde::DataSetState::Insert)
                venda.Edit();
            venda.FieldByName(QStringLiteral("VLR_PAGO")).SetAsFloat(std::round(entrada * 100) / 100);
            venda.Post();
            venda.Edit();
        }

        // 4. Payment text.
        if (simples)
            FormaPagtoECF = dlg::direita(nomeFormaPagamento().left(8), 15);
        else if (modelo == QLatin1String("Elgin"))
            FormaPagtoECF = tipoPagto.isEmpty() ? QStringLiteral("*A PRAZO") : tipoPagto;
        else if (modelo == QLatin1String("Daruma2"))
            FormaPagtoECF = tipoPagto.isEmpty() ? QStringLiteral("A Prazo") : tipoPagto.left(16);
        else
            FormaPagtoECF =
                dlg::direita(tipoPagto.isEmpty() ? QStringLiteral("A PRAZO") : tipoPagto.left(16), 16);

        // 5. The rest of the total in the payment text, so that the payments make the total.
        if (bematech && !simples && restante > 0)
            prg.EfetuaFormaPagamento(FormaPagtoECF, dlg::moeda(restante));

        // 6. Payment form and signature.
        const QString nomeForma = nomeFormaPagamento();
        linhaCupom(7) = dlg::direita(nomeForma, 33) + linhaCupom(7).left(9);
        linhaCupom(19) += dlg::kAssinatura;

        // 7. The day sales file is written once the printer closed the coupon (terminaFechamento): a
        // coupon that does not close is no sale of the accounting program's.

        // 8. The Schalter 30's 40 columns.
        if (modelo == QLatin1String("Schalter30") && !simples) {
            estreitaSchalter30(true);
            valorPago = venda.FieldByName(QStringLiteral("TOT_NOTA")).AsFloat();
        }

        // 9. The closing message: the customer block replaces the promotional message.
        if (simples) {
            // The customer block, payment form, installments and signature, 48 columns each.
            QString parcelas;
            for (int n = 8; n <= 19; ++n)
                parcelas += linhaCupom(n);
            if (parcelas.endsWith(dlg::kAssinatura)) parcelas.chop(dlg::kAssinatura.size());
            mensagem = blocoCliente(dlg::direita(linhaCupom(1), 38)) + QStringLiteral("Pgto: ") +
                       linhaCupom(7) + parcelas + dlg::kAssinatura;
        } else if (eh({"Sweda", "Sweda S7000"}) && !cliente) {
            const QString prom = parametro("MENS_PROM");
            mensagem = linhaCupom(7) + QString(31, QLatin1Char(' ')) + dlg::direita(prom.mid(0, 40), 40) +
                       dlg::direita(prom.mid(40, 40), 40);
        } else if (eh({"Sweda", "Sweda S7000"})) {
            for (int n = 8; n <= 11; ++n)
                linhaCupom(n).clear();
            int n = 8;
            for (contas.First(); !contas.Eof() && n <= 11; contas.Next(), ++n)
                linhaCupom(n) = dlg::direita(
                    QStringLiteral("Venc:") +
                        contas.FieldByName(QStringLiteral("VENCTO")).AsString().left(5) +
                        dlg::esquerda(dlg::valor("###,###,##0.00",
                                                 contas.FieldByName(QStringLiteral("VALOR")).AsFloat()),
                                      8),
                    20);
            linhaCupom(7) = dlg::direita(nomeForma, 30);
            mensagem = blocoClienteSweda(true);
            textoParcelas = QLatin1Char('0') + (linhaCupom(8) + linhaCupom(9)).left(40) + QLatin1Char('0') +
                            (linhaCupom(10) + linhaCupom(11)).left(40);
        } else if (edicao) {
            // The customer block, the payment form and the installments, each in its own rows.
            QString primeira, segunda;
            for (int n = 8; n <= 13; ++n)
                primeira += linhaCupom(n);
            for (int n = 14; n <= 19; ++n)
                segunda += linhaCupom(n);
            if (segunda.endsWith(dlg::kAssinatura)) segunda.chop(dlg::kAssinatura.size());
            const QStringList campos{
                QStringLiteral("Nome....: ") + linhaCupom(1), QStringLiteral("Endereco: ") + linhaCupom(2),
                QStringLiteral("Cidade..: ") + linhaCupom(3) + QStringLiteral(" UF:") + linhaCupom(4) +
                    QStringLiteral(" CEP:") + linhaCupom(5),
                (cliente ? QStringLiteral("CPF/CGC.: ") : QStringLiteral("CPF/CGC.:")) +
                    dlg::direita(linhaCupom(6), 38),
                QStringLiteral("Pgto: ") + linhaCupom(7), primeira, segunda, dlg::kAssinatura};
            mensagem = blocoProprio ? campos.join(QString()) : BlocoImpressora(campos, largura);
        } else {
            linhaCupom(6) = dlg::direita(linhaCupom(6), 37);
            const bool st120 = modelo == QLatin1String("Sweda ST120");
            const QString nove = st120 ? QString(9, QLatin1Char(' ')) : QString();
            const QStringList campos{
                (modelo == QLatin1String("Bematech 2100") ? QStringLiteral(" ") : QString()) +
                    QStringLiteral("Nome....: ") + linhaCupom(1) + nove,
                QStringLiteral("Endereco: ") + linhaCupom(2) + nove,
                QStringLiteral("Cidade..: ") + linhaCupom(3) + QStringLiteral(" UF:") + linhaCupom(4) +
                    QStringLiteral(" CEP:") + linhaCupom(5) + nove,
                QStringLiteral("CPF/CGC.: ") + linhaCupom(6) + nove,
                QStringLiteral("Pgto:") + linhaCupom(7) + nove};
            if (blocoProprio) {
                mensagem = campos.join(QString());
                for (int n = 8; n <= 19; ++n)
                    mensagem += linhaCupom(n);
            } else {
                // Each row of installments on a row of its own, and the signature on the last.
                QString segunda;
                for (int n = 14; n <= 19; ++n)
                    segunda += linhaCupom(n);
                if (segunda.endsWith(dlg::kAssinatura)) segunda.chop(dlg::kAssinatura.size());
                QString primeira;
                for (int n = 8; n <= 13; ++n)
                    primeira += linhaCupom(n);
                mensagem =
                    BlocoImpressora(campos + QStringList{primeira, segunda, dlg::kAssinatura}, largura);
            }
        }
    } else if (simples) {
        // The seller line alone, or after the customer block; no promotional message.
        const QString pagamento = linhaCupom(7).left(m_opcoes.prefixoVendedor.size() + 3);
        if (Cliente1->text().trimmed().isEmpty()) {
            mensagem = pagamento;
        } else {
            QString nome = dlg::direita(linhaCupom(1), 38);
            if (modelo == QLatin1String("Bematech II")) nome.remove(36, 1);
            mensagem = blocoCliente(nome) + pagamento;
        }
    } else {
        // 1-2. The seller line and, with a customer, the customer block before the promotional message.
        linhaCupom(7) = dlg::direita(linhaCupom(7), 48);
        const bool bema = eh({"Bematech II", "Bematech 2100"});
        if (!cliente) {
            // 47 columns, with the message's own first blank a row of 48: the seller line is never cut at
            // its start (it holds at most 47 characters, so its last is a blank).
            if (bema) linhaCupom(7).chop(1);
            if (modelo == QLatin1String("Schalter30")) linhaCupom(7).remove(0, 8);
            mensagem = blocoProprio ? linhaCupom(7) + MensagemCupom
                                    : BlocoImpressora(QStringList{linhaCupom(7)} + promocional, largura);
        } else {
            if (bema) linhaCupom(1).remove(36, 1);
            if (modelo == QLatin1String("Schalter30")) estreitaSchalter30(false);
            const bool st120 = modelo == QLatin1String("Sweda ST120");
            const QString nove = st120 ? QString(9, QLatin1Char(' ')) : QString();
            const QStringList campos{
                QStringLiteral("Nome....: ") + linhaCupom(1) + nove +
                    (modelo == QLatin1String("Bematech 2100") ? QStringLiteral(" ") : QString()),
                QStringLiteral("Endereco: ") + linhaCupom(2) + nove,
                QStringLiteral("Cidade..: ") + linhaCupom(3) + QStringLiteral(" UF:") + linhaCupom(4) +
                    QStringLiteral(" CEP:") + linhaCupom(5) + nove,
                QStringLiteral("CPF/CGC.:") + linhaCupom(6) + nove, linhaCupom(7)};
            mensagem = blocoProprio ? campos.join(QString()) + MensagemCupom
                                    : BlocoImpressora(campos + promocional, largura);
        }
        if (modelo == QLatin1String("Sweda S7000") && !cartao) {
            if (!cliente)
                for (int n = 1; n <= 6; ++n)
                    linhaCupom(n).clear();
            mensagem = blocoClienteSweda(false);
        }
    }
    // The edition's credit sale on the Schalter models closes with no message.
    if (edicao && aPrazo && schalter) mensagem.clear();
    MensagemCupom = mensagem;

    // The card payment is validated before anything closes the coupon.
    if (cartao) {
        SelecionaCartao();
        VerificaTEF_Pendente();
        OpcaoTEF = 1;
        ValidaTEF();
        if (!TEFAprovado) {
            BBtn_fechar2->setEnabled(true);
            return false;
        }
    }

    // The close, by model.
    const rtl::Currency pago = dlg::moeda(valorPago);
    const bool propria =
        eh({"Sweda", "Sweda ST120", "Schalter", "Schalter30", "Daruma", "Daruma2", "Elgin", "Urano"}) ||
        (modelo == QLatin1String("Sweda S7000") && aPrazo);
    if (simples && aPrazo && tresPassos) {
        prg.FechaCupomPagoEm(tipoAjuste, mensagem, pago, ajuste, FormaPagtoECF);
    } else if (aPrazo && bematech && !propria) {
        prg.TerminaFechamentoCupom(mensagem);
    } else if (edicao && !aPrazo && !cartao && schalter) {
        prg.FechaCupom(tipoAjuste, mensagem, pago, ajuste);
    } else if (propria || !cartao) {
        // Each family its own close; the credit road of the models whose payments were not sent above
        // closes with its payment in the one call, as the cash road does: a close without any payment never
        // happens.
        FechamentoCupom f{tipoAjuste, mensagem, pago, ajuste, {}, textoParcelas, aPrazo};
        if (modelo == QLatin1String("Sweda"))
            f.forma = aPrazo ? QStringLiteral("S") : QStringLiteral("N");
        else if (modelo == QLatin1String("Sweda ST120"))
            // Its forms go by number: "TEF" would be none.
            f.forma = cartao ? FormaCartaoDoModelo(modelo) : tipoPagto;
        else if (modelo == QLatin1String("Sweda S7000"))
            // Its printer refuses a payment without a form: a credit sale with no payment type is "A PRAZO",
            // as on the other models that name the form.
            f.forma = tipoPagto.isEmpty() && aPrazo ? QStringLiteral("A PRAZO") : tipoPagto;
        else if (eh({"Schalter", "Schalter30"}))
            f.forma =
                cartao ? QStringLiteral("03") : (tipoPagto.isEmpty() ? QString() : codigoTipoPagamento());
        else if (modelo == QLatin1String("Elgin"))
            f.forma = FormaPagtoECF;
        else if (modelo == QLatin1String("Daruma"))
            f.forma = aPrazo ? QStringLiteral("2") : QStringLiteral("1");
        else if (modelo == QLatin1String("Daruma2"))
            f.forma = !tipoPagto.isEmpty()
                          ? tipoPagto.left(16)
                          : (aPrazo ? QStringLiteral("A Prazo") : QStringLiteral("Dinheiro"));
        FechaCupomDoModelo(prg, modelo, f);
    } else if (modelo == QLatin1String("Bematech II")) {
        prg.FormaPagamentoIndice(QStringLiteral("03"), mensagem, pago);
    } else {
        // The payment by index is the MP-20 second generation's alone: on the others it did nothing and the
        // coupon stayed open under an approved card. They close in three steps, paid in the card's form.
        prg.FechaCupomPagoEm(tipoAjuste, mensagem, pago, ajuste, FormaCartaoDoModelo(modelo));
    }
    // The sale is closed when the printer closed the coupon (and printed the card voucher); what the
    // extras below print or fail to print is reported by them and does not change it.
    bool fechado = prg.Executed();
    if (cartao) {
        if (fechado) {
            // A voucher that cannot be printed cancels the card, not the coupon: a coupon the printer
            // closed is a closed sale, finished as one and received another way. The payment by index
            // answers nothing, so there the printer (or the cashier) tells whether it closed.
            if (!ContinuaTEF() && modelo == QLatin1String("Bematech II"))
                fechado =
                    CupomFoiFechado(prg, wwtbl_vendas->FieldByName(QStringLiteral("NRO_NOTA")).AsString());
        } else {
            // The coupon stayed open: the approved card transaction must not be confirmed.
            verificaPendente();
            TEFAprovado = false;
        }
    }

    if (simples) return fechado; // no receipts, second copy or carnê
    if (edicao) {
        // The installments' receipts, asked by nobody: the switch alone says.
        if (aPrazo && fechado && ajusteLigado("EmiteParc")) EmiteParcelas();
        return fechado;
    }

    if (eh({"Sweda", "Sweda ST120"}) && !cartao && MarcadorSistema(QStringLiteral("2via.qv")) &&
        perguntaSimNao(dlg::kPergunta2aVia))
        Emite2aViaSweda();

    if (aPrazo) {
        extrasAPrazo(cartao);
    } else if (modelo == QLatin1String("Elgin")) {
        if (MarcadorSistema(QStringLiteral("2via.qv")) && perguntaSimNao(dlg::kPergunta2aVia))
            Emite2aViaElgin(Via2Elgin::AVista);
    } else if (modelo == QLatin1String("Bematech 2100")) {
        if (MarcadorSistema(QStringLiteral("2via.qv")) && perguntaSimNao(dlg::kPergunta2aVia))
            Emite2aViaBematech2100(false, cartao);
    }
    return fechado;
}

// Second copy, carnê or tickets, and the debit authorisation after a credit sale.
void TVenda_balcao::extrasAPrazo(bool cartao) {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    const QString modelo = impressora();
    const bool elgin = modelo == QLatin1String("Elgin");
    const bool b2100 = modelo == QLatin1String("Bematech 2100");
    const bool emiteParc = ajusteLigado("EmiteParc");
    const bool semForma =
        wwtbl_vendas->FieldByName(QStringLiteral("FPAGTO")).AsString() == QLatin1String("000000");
    const bool laticinio = perfilLaticinio();
    const QString totalTexto =
        dlg::valor("###,##0.00", wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat());

    if (elgin && cartao) {
        if (MarcadorSistema(QStringLiteral("2via.qv")) && perguntaSimNao(dlg::kPergunta2aVia))
            Emite2aViaElgin(Via2Elgin::Gerencial);
    } else if (elgin) {
        bool carne = false;
        if (emiteParc && !semForma && perguntaSimNao(dlg::kPerguntaCarne)) {
            carne = true;
            gravaCabecalhoVenda("Moeda", QStringLiteral("Carnê"));
            prg.AbreVinculadoElgin(FormaPagtoECF, totalTexto);
            EmiteParcelasElgin();
            if (MarcadorSistema(QStringLiteral("2via.qv")) && perguntaSimNao(dlg::kPergunta2aVia))
                Emite2aViaElgin(Via2Elgin::NoCarne);
            prg.FechaVinculadoElgin();
        }
        if (!carne && MarcadorSistema(QStringLiteral("2via.qv")) && perguntaSimNao(dlg::kPergunta2aVia))
            Emite2aViaElgin(Via2Elgin::Vinculado);
        if (emiteParc) emiteRecibosEntrada();
    }

    if (b2100) {
        if (MarcadorSistema(QStringLiteral("2via.qv")) && perguntaSimNao(dlg::kPergunta2aVia)) {
            Emite2aViaBematech2100(true, cartao);
        } else if (laticinio && perguntaSimNao(dlg::kPerguntaElege)) {
            if (cartao) {
                prg.AbreGerencialBematech(QStringLiteral("01"));
                EmiteElegeBematech2100_TEF();
                prg.FechaGerencialBematech();
            } else {
                prg.AbreVinculadoBematech(FormaPagtoECF, totalTexto,
                                          wwtbl_vendas->FieldByName(QStringLiteral("NRO_NOTA")).AsString());
                EmiteElegeBematech2100();
                prg.FechaVinculadoBematech();
            }
            gravaCabecalhoVenda("TPAGTO", dlg::kAutorizacao);
        }
        if (cartao && emiteParc && !semForma && MarcadorSistema(QStringLiteral("NaoFiscal.qv")))
            EmiteParcelasNaoFiscal();
    }

    if (elgin || !emiteParc || semForma || cartao) return;
    if (perguntaSimNao(dlg::kPerguntaCarne)) {
        gravaCabecalhoVenda("Moeda", QStringLiteral("Carnê"));
        EmiteAutorizacao = laticinio && !b2100 && perguntaSimNao(dlg::kPerguntaElege);
        EmiteCarneEscolhido(MarcadorSistema(QStringLiteral("Carne.qv")), false);
        if (EmiteAutorizacao) {
            gravaCabecalhoVenda("TPAGTO", dlg::kAutorizacao);
            EmiteElege();
        }
    } else if (laticinio && !b2100 && perguntaSimNao(dlg::kPerguntaElege)) {
        gravaCabecalhoVenda("TPAGTO", dlg::kAutorizacao);
        EmiteElege();
        EmiteAutorizacao = true;
    } else {
        EmiteAutorizacao = false;
    }
}

// ---------------------------------------------------------------- second copy

// The item entries of the copy, each one text the printer wraps over two rows.
QStringList TVenda_balcao::itensSegundaVia(bool st120) {
    bde::Table t;
    t.SetDatabaseName(wwtbl_venditem->DatabaseName());
    t.SetTableName(wwtbl_venditem->TableName());
    t.SetIndexFieldNames(QStringLiteral("CONTROLE;SEQ_PRODUTO"));
    t.Open();
    const int controle = wwtbl_vendas->FieldByName(QStringLiteral("CONTROLE")).AsInteger();
    t.SetRange({controle}, {controle});
    const bool tresCasas = !st120 && velmonti();
    QStringList r;
    for (t.First(); !t.Eof(); t.Next()) {
        if (t.FieldByName(QStringLiteral("EDITA")).AsString() == QLatin1String("C")) continue; // cancelled
        const QString codigo = t.FieldByName(QStringLiteral("COD_PRODUTO")).AsString();
        const QString nome = t.FieldByName(QStringLiteral("NOME_PRODUTO")).AsString();
        const QString qtd = dlg::valor("#####0.000", t.FieldByName(QStringLiteral("QUANTIDADE")).AsFloat());
        const QString unit = dlg::valor(tresCasas ? "###,##0.000" : "###,##0.00",
                                        t.FieldByName(QStringLiteral("VL_UNITARIO")).AsFloat());
        const QString total = dlg::valor("###,##0.00", t.FieldByName(QStringLiteral("VL_TOTAL")).AsFloat());
        if (st120)
            r << dlg::direita(codigo, 19) + QLatin1Char(' ') + dlg::direita(nome, 37) + QLatin1Char('.') +
                     dlg::esquerda(qtd, 14) + QStringLiteral("  X  ") + dlg::esquerda(unit, 16) +
                     QStringLiteral("  =  ") + dlg::esquerda(total, 16);
        else
            r << dlg::direita(codigo.left(13), 13) + QLatin1Char(' ') + dlg::direita(nome.left(34), 34) +
                     dlg::esquerda(qtd, 12) + QStringLiteral("  X  ") + dlg::esquerda(unit, 13) +
                     QStringLiteral("  =  ") + dlg::esquerda(total, 13);
    }
    return r;
}

// Heading, rule, blank and total line of the copy, in the copy's width.
TVenda_balcao::PartesSegundaVia TVenda_balcao::partesSegundaVia(bool st120) {
    const int largura = st120 ? 57 : 48;
    PartesSegundaVia p;
    p.branco = QString(largura, QLatin1Char(' '));
    p.regua = QString(largura, QLatin1Char('-'));
    const QString nota = wwtbl_vendas->FieldByName(QStringLiteral("NRO_NOTA")).AsString();
    p.titulo = (st120 ? QStringLiteral("SEGUNDA VIA DO CUPOM FISCAL:                       ")
                      : QStringLiteral("     SEGUNDA VIA DO CUPOM FISCAL: ")) +
               nota;
    QString forma = FormaPagtoECF;
    if (forma.trimmed().isEmpty()) forma = QStringLiteral("*A VISTA");
    p.total = dlg::direita(forma, st120 ? 39 : 30) +
              dlg::esquerda(dlg::valor("###,###,##0.00",
                                       wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat()),
                            18);
    p.itens = itensSegundaVia(st120);
    return p;
}

void TVenda_balcao::Emite2aViaElgin(Via2Elgin quadro) {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    gravaCabecalhoVenda("Moeda", QStringLiteral("Carnê"));
    const PartesSegundaVia p = partesSegundaVia(false);
    QStringList l;
    if (quadro == Via2Elgin::Gerencial || quadro == Via2Elgin::NoCarne) l << p.branco << p.branco;
    if (quadro != Via2Elgin::AVista) l << p.regua << p.titulo << p.regua;
    l << p.itens << p.regua << p.total << p.regua;
    if (quadro != Via2Elgin::Gerencial) l << MensagemCupom;

    const QString totalTexto =
        dlg::valor("###,##0.00", wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat());
    switch (quadro) {
    case Via2Elgin::Gerencial:
        prg.AbreGerencialElgin(QStringLiteral("01"));
        Carne->clear();
        for (const QString& linha : l)
            Carne->append(linha);
        prg.UsaGerencialElgin(Carne->toPlainText());
        prg.FechaGerencialElgin();
        break;
    case Via2Elgin::NoCarne:
        for (const QString& linha : l)
            prg.UsaVinculadoElgin(linha);
        break;
    case Via2Elgin::Vinculado:
    case Via2Elgin::AVista:
        prg.AbreVinculadoElgin(FormaPagtoECF, totalTexto);
        for (const QString& linha : l)
            prg.UsaVinculadoElgin(linha);
        prg.FechaVinculadoElgin();
        break;
    }
}

void TVenda_balcao::Emite2aViaBematech2100(bool aPrazo, bool cartao) {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    gravaCabecalhoVenda("Moeda", QStringLiteral("Carnê"));
    const PartesSegundaVia p = partesSegundaVia(false);
    const QString totalTexto =
        dlg::valor("###,##0.00", wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat());
    const QString nota = wwtbl_vendas->FieldByName(QStringLiteral("NRO_NOTA")).AsString();
    const bool gerencial = aPrazo && cartao;
    if (gerencial)
        prg.AbreGerencialBematech(QStringLiteral("01"));
    else
        prg.AbreVinculadoBematech(aPrazo ? FormaPagtoECF : QStringLiteral("A VISTA"), totalTexto, nota);
    const auto imprime = [&](const QString& linha) {
        if (gerencial)
            prg.UsaGerencialBematech(linha);
        else
            prg.UsaVinculadoBematech(linha);
    };
    if (aPrazo && perfilLaticinio() && perguntaSimNao(dlg::kPerguntaElege)) {
        if (gerencial)
            EmiteElegeBematech2100_TEF();
        else
            EmiteElegeBematech2100();
        gravaCabecalhoVenda("TPAGTO", dlg::kAutorizacao);
    }
    QStringList l;
    if (aPrazo) l << p.branco;
    l << p.branco << p.regua << p.titulo << p.regua << p.itens << p.regua << MensagemCupom;
    for (const QString& linha : l)
        imprime(linha);
    if (gerencial)
        prg.FechaGerencialBematech();
    else
        prg.FechaVinculadoBematech();
}

void TVenda_balcao::Emite2aViaSweda() {
    printers::TPrgFisc& prg = *core::T_Inicial->PrgFisc1;
    gravaCabecalhoVenda("Moeda", QStringLiteral("Carnê"));
    const PartesSegundaVia p = partesSegundaVia(true);
    prg.AbreVinculadoST120(TipoPagamento->text(),
                           dlg::moeda(wwtbl_vendas->FieldByName(QStringLiteral("TOT_NOTA")).AsFloat()));
    QStringList l;
    l << p.branco << p.regua << p.titulo << p.regua << p.itens << p.regua << p.total << p.regua
      << MensagemCupom;
    for (const QString& linha : l)
        prg.UsaVinculadoST120(linha);
    prg.FechaVinculadoST120(QString());
}

} // namespace counter
