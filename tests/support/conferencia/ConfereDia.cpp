/*
 * Checks a shop's day by comparing the roll of the emulated printer with the printer's memory, the
 * shop's database and the accounting day files. LeBobina() turns the roll's text into coupons;
 * Conferencia then reads the printer under the shop's root, loads the sales and runs its checks,
 * which add a sentence to a shared list for what disagrees. Money is compared in whole cents, and
 * a coupon meets its sale through the COO written with six digits. The roll and the sales must be
 * loaded before the checks that use them.
 */
#include "ConfereDia.h"

#include "support/DadosDaLoja.h"
#include "support/ServidorDeTeste.h"

#include "platform/ecf/Emulador.h"
#include "platform/win/Paths.h"
#include "platform/win/Settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>
#include <QVariant>

#include <cmath>
#include <limits>

namespace conferencia {

namespace {

// The root the platform's files are read under, while it lives.

// "1.234,56" (the roll's money) in cents; -1 when it is no amount.
qint64 centavos(const QString& texto) {
    // The thousands dots go first, then the comma becomes the decimal point: "1.234,56" turns into
    // 1234.56 and then 123456. Rounding is needed because 0.29 times 100 is slightly under 29 in a
    // double. LeBobina() takes any minus sign off before calling, so -1 cannot be mistaken for an
    // amount.
    QString t = texto.trimmed();
    t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? std::llround(v * 100) : -1;
}

// A null column reads as 0 here, so a missing amount and a zero amount compare equal.
qint64 centavosDe(const QVariant& v) {
    return std::llround(v.toDouble() * 100);
}

// The sign is taken off first, because dividing -5 by 100 gives 0 and would lose it: -5 prints as
// "-0,05" and 1234 as "12,34".
QString reais(qint64 c) {
    const QString sinal = c < 0 ? QStringLiteral("-") : QString();
    c = std::llabs(c);
    return sinal + QStringLiteral("%1,%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// The form in which a COO is compared with NRO_NOTA and with the day files: 42 becomes "000042".
QString seis(int n) {
    return QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0'));
}

// Lets codes padded to different widths compare equal: "00015" becomes "15". The last character is
// kept, so "000" becomes "0" and not an empty code.
QString semZeros(QString codigo) {
    codigo = codigo.trimmed();
    while (codigo.size() > 1 && codigo.startsWith(QLatin1Char('0')))
        codigo.remove(0, 1);
    return codigo;
}

} // namespace

// LeBobina() asks for this sum after each payment line to know when the total has been reached.
qint64 CupomBobina::pago() const {
    qint64 s = 0;
    for (const PagamentoBobina& p : pagamentos)
        s += p.valor;
    return s;
}

// The pointer leads into the list and holds only while the list is not changed; it is null when
// the roll has no coupon with that COO.
const CupomBobina* Bobina::cupom(int coo) const {
    for (const CupomBobina& c : cupons)
        if (c.coo == coo) return &c;
    return nullptr;
}

// Reads the roll line by line as a small state machine. A header opens a document, its title
// decides how the following lines are read, and a footer ends it. Within a coupon, the TOTAL line
// ends the items and starts the payments. Text that fits nothing expected goes to estranhas
// instead of stopping the reading.
Bobina LeBobina(const QByteArray& conteudo) {
    // The header has the COO at the very end of the line, while the footer starts with CRZ and
    // needs a blank after its COO, so no line can be taken for both.
    static const QRegularExpression cabecalho(
        QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d\\s+(?:CCF:\\d{6} )?COO:(\\d{6})$"));
    static const QRegularExpression rodape(QStringLiteral("^CRZ:\\d{4}  COO:(\\d{6})\\s"));
    // An item takes two lines: number, code and description on the first; quantity, unit price,
    // unit and value on the second, which linhaItem reads.
    static const QRegularExpression item(QStringLiteral("^(\\d{3}) (\\S+) (.*)$"));
    static const QRegularExpression linhaItem(
        QStringLiteral("^\\s+([\\d.,]+) x ([\\d.,]+) (\\S+)\\s+([\\d.,]+)$"));
    static const QRegularExpression descontoItem(
        QStringLiteral("^\\s+desconto item(?: \\d{3})?\\s+-([\\d.,]+)$"));
    static const QRegularExpression cancelaItem(
        QStringLiteral("^CANCELAMENTO ITEM (\\d{3})\\s+-([\\d.,]+)$"));
    // The first group is greedy, so only the last number on the line is the amount: "CHEQUE 30
    // 10,00" gives the label "CHEQUE 30" and the amount "10,00".
    static const QRegularExpression valorNoFim(QStringLiteral("^(.*\\S)\\s+(-?[\\d.,]+)$"));
    static const QRegularExpression cooCancelado(QStringLiteral("^COO do cupom cancelado: (\\d{6})$"));

    Bobina b;
    // Carriage returns are removed because the expressions that end in $ would not match with one
    // left at the end of the line.
    const QStringList linhas =
        QString::fromLatin1(conteudo).remove(QLatin1Char('\r')).split(QLatin1Char('\n'));
    // Nenhum is the state between a footer and the next header; lines found there are skipped.
    enum class Doc { Nenhum, Cupom, Cancelamento, Outro } doc = Doc::Nenhum;
    // Points into b.cupons, which grows only at a header. The pointer is cleared and set anew
    // there, so it does not outlive a reallocation of the list.
    CupomBobina* atual = nullptr;
    bool emPagamento = false;
    bool pagou = false;
    for (int i = 0; i < linhas.size(); ++i) {
        const QString& l = linhas[i];
        const QString t = l.trimmed();
        // The title is on the next line, which is read here and stepped over. A header that is the
        // last line of the roll has no title and is not taken as the start of a document.
        if (const auto m = cabecalho.match(l); m.hasMatch() && i + 1 < linhas.size()) {
            const QString titulo = linhas[i + 1].trimmed();
            const int coo = m.captured(1).toInt();
            b.ultimoCoo = coo;
            b.ultimoEncerrado = false;
            ++i;
            // A document cut short by this header gets no closing: only a footer marks a coupon
            // closed, so confereCupons() will report the earlier one as left open unless it is
            // cancelled.
            atual = nullptr;
            emPagamento = pagou = false;
            if (titulo == QLatin1String("CUPOM FISCAL")) {
                doc = Doc::Cupom;
                b.cupons.append(CupomBobina{});
                atual = &b.cupons.last();
                atual->coo = coo;
            } else if (titulo == QLatin1String("COMPROVANTE DE CANCELAMENTO")) {
                doc = Doc::Cancelamento;
            } else {
                doc = Doc::Outro;
                if (titulo == QLatin1String("LEITURA X")) ++b.leiturasX;
                if (titulo == QStringLiteral("REDUÇÃO Z")) ++b.reducoesZ;
            }
            continue;
        }
        if (const auto m = rodape.match(l); m.hasMatch()) {
            // A footer ends the last document only when it carries the same COO as its header.
            if (m.captured(1).toInt() == b.ultimoCoo) b.ultimoEncerrado = true;
            // A footer alone does not close a coupon. It must not be marked cancelled, and the
            // payments must have reached the total: with a total of 10,00 and only 7,00 paid, it
            // stays not closed.
            if (doc == Doc::Cupom && atual && !atual->canceladoAberto && pagou) atual->fechado = true;
            doc = Doc::Nenhum;
            atual = nullptr;
            continue;
        }
        // The receipt has a COO of its own and names that of the coupon it cancels, which was read
        // earlier. That coupon keeps its closed mark and gains canceladoDepois, so the counts by
        // reduction can see both facts.
        if (doc == Doc::Cancelamento) {
            if (const auto m = cooCancelado.match(t); m.hasMatch()) {
                const int coo = m.captured(1).toInt();
                bool achou = false;
                for (CupomBobina& c : b.cupons)
                    if (c.coo == coo) {
                        c.canceladoDepois = true;
                        achou = true;
                    }
                if (!achou)
                    b.estranhas << QStringLiteral("cancelamento do COO %1, que a bobina não tem").arg(coo);
            }
            continue;
        }
        if (doc != Doc::Cupom || !atual) continue;
        // Fixed text of the layout. Left to the tests below, these lines would be listed as
        // strange or, if they end in a number after the total, be taken for a payment.
        if (t.isEmpty() || t == QString(48, QLatin1Char('-')) ||
            t.startsWith(QStringLiteral("ITEM CÓDIGO")) || t.startsWith(QStringLiteral("QTD x UNIT")) ||
            t.startsWith(QStringLiteral("CPF/CNPJ consumidor")) || t.startsWith(QLatin1String("ECF-IF")))
            continue;
        if (t == QLatin1String("CUPOM FISCAL CANCELADO")) {
            atual->canceladoAberto = true;
            continue;
        }
        // Must come before the labels are tested: this text also begins with "TOTAL " and would be
        // stored as the coupon's total.
        if (t.startsWith(QLatin1String("TOTAL CANCELADO"))) continue;
        // Items count from 1 in the order printed, so item 3 is at index 2. A cancelled item is
        // marked and not removed, which keeps the positions right for later cancellations.
        if (const auto m = cancelaItem.match(t); m.hasMatch()) {
            const int n = m.captured(1).toInt();
            if (n >= 1 && n <= atual->itens.size())
                atual->itens[n - 1].cancelado = true;
            else
                b.estranhas << QStringLiteral("COO %1: cancelamento do item %2, que não existe")
                                   .arg(atual->coo)
                                   .arg(n);
            continue;
        }
        // Items and their discounts are looked for only before the total. A line that looks like
        // an item but is not followed by a quantity line falls through to the label tests.
        if (!emPagamento) {
            if (const auto m = item.match(l); m.hasMatch() && i + 1 < linhas.size()) {
                if (const auto q = linhaItem.match(linhas[i + 1]); q.hasMatch()) {
                    ItemBobina it;
                    it.numero = m.captured(1).toInt();
                    it.codigo = m.captured(2);
                    it.descricao = m.captured(3).trimmed();
                    it.quantidadeMilesimos = std::llround(centavos(q.captured(1)) * 10.0);
                    // The value of the line before its discount, which is kept apart and
                    // subtracted in confereItens().
                    it.valor = centavos(q.captured(4));
                    atual->itens.append(it);
                    ++i;
                    continue;
                }
            }
            // The discount goes to the item read last; with no item read yet, the line falls
            // through and ends up among the strange ones.
            if (const auto m = descontoItem.match(l); m.hasMatch() && !atual->itens.isEmpty()) {
                atual->itens.last().desconto = centavos(m.captured(1));
                continue;
            }
        }
        // After the total, a line with no amount is closing text and is ignored; before it, such a
        // line is strange.
        const auto m = valorNoFim.match(t);
        if (!m.hasMatch()) {
            if (!emPagamento) b.estranhas << QStringLiteral("COO %1: \"%2\"").arg(atual->coo).arg(t);
            continue;
        }
        const QString rotulo = m.captured(1).trimmed();
        // The sign is dropped, so a discount printed as "-1,50" is kept as 150, the same way the
        // sale's discount is compared.
        const qint64 v =
            centavos(m.captured(2).startsWith(QLatin1Char('-')) ? m.captured(2).mid(1) : m.captured(2));
        // Printed between the items and the total, it brings nothing to compare; without this line
        // it would be listed as strange.
        if (rotulo.startsWith(QLatin1String("SUBTOTAL"))) continue;
        if (rotulo.startsWith(QLatin1String("DESCONTO"))) {
            atual->desconto = v;
        } else if (rotulo.startsWith(QStringLiteral("ACRÉSCIMO"))) {
            atual->acrescimo = v;
        } else if (rotulo.startsWith(QLatin1String("TOTAL "))) {
            // From here on, lines with an amount can be payments and no longer items.
            atual->total = v;
            emPagamento = true;
        } else if (rotulo.startsWith(QLatin1String("TROCO"))) {
            atual->troco = v;
        } else if (emPagamento && atual->total >= 0 && !pagou) {
            // Payments follow the total until it is paid; the closing message comes after them.
            atual->pagamentos.append({rotulo, v});
            // With a total of 10,00 and payments of 6,00 and 5,00, the second brings the sum to
            // 11,00 and ends the payments. A later line that happens to end in a number is then
            // not added.
            pagou = atual->pago() >= atual->total;
        } else if (!emPagamento) {
            b.estranhas << QStringLiteral("COO %1: \"%2\"").arg(atual->coo).arg(t);
        }
    }
    return b;
}

// Gives one string per row, its fields joined by a blank. A database that does not open or a
// refused query gives an empty list, the same as a query with no rows. The random connection name
// keeps calls from sharing a connection.
QStringList Consulta(const QString& raiz, const QString& sql) {
    QSqlDatabase db = testsupport::AbreDadosDaLoja(
        raiz, QStringLiteral("consulta-") + QUuid::createUuid().toString(), false);
    const QString conexao = db.connectionName();
    QStringList linhas;
    if (db.isOpen()) {
        QSqlQuery q(db);
        if (q.exec(testsupport::SqlDaLoja(db, sql))) {
            while (q.next()) {
                QStringList campos;
                for (int i = 0; i < q.record().count(); ++i)
                    campos << q.value(i).toString();
                linhas << campos.join(QLatin1Char(' '));
            }
        }
    }
    // Qt wants no handle or query left on a connection when it is removed. The query ended with
    // its block, and this assignment lets go of the last handle here; the name was read before
    // that.
    db = {};
    QSqlDatabase::removeDatabase(conexao);
    return linhas;
}

// IF_PORTA counts from zero: 0 is COM1 and 2 is COM3. With no row to read, the value is taken as 0
// and the answer is COM1.
QString PortaDaLoja(const QString& raiz) {
    const int porta = Consulta(raiz, QStringLiteral("SELECT IF_PORTA FROM PARAMETR")).value(0).toInt();
    return QStringLiteral("COM%1").arg(porta + 1);
}

namespace {

// One row of VENDDEVO with its amounts already in cents, so that the checks compare whole numbers.
struct Venda {
    int controle = 0;
    QString nota;
    bool cancelada = false;
    qint64 total = 0, desconto = 0, acrescimo = 0, pago = 0, troco = 0;
    QVariant controleCaixa;
    QString fpagto, vendedor;
};

// Made for a single run: the sales and the differences only accumulate and are not cleared, so a
// second confere() on the same object would count them twice.
class Conferencia {
public:
    Conferencia(const QString& raiz, const QString& porta, const QString& maquina)
        : m_raiz(raiz), m_porta(porta), m_maquina(maquina) {}

    Resultado confere() {
        Resultado r;
        {
            // While this block lasts, VALDORA_ROOT names the shop, so the printer's files, the
            // \ZGA path and the database are found under it. What is needed later is copied into
            // members, because the printer object and the changed root end with the block.
            testsupport::RaizLida raiz(m_raiz);
            QFile rolo(m_raiz + QStringLiteral("/c/Sistema/ecf/") + m_porta + QStringLiteral(".bobina.txt"));
            // A roll that cannot be opened leaves the result with no coupons and is not reported
            // by itself; it shows through the comparisons that follow.
            if (rolo.open(QIODevice::ReadOnly)) r.bobina = LeBobina(rolo.readAll());
            ecf::ImpressoraEmulada impressora(m_porta);
            if (!impressora.erroCarga().isEmpty())
                dif(QStringLiteral("memória da impressora: ") + impressora.erroCarga());
            if (impressora.documento() != ecf::Documento::Nenhum)
                dif(QStringLiteral("a impressora ficou com um documento aberto (COO %1)")
                        .arg(impressora.cooDocumento()));
            confereBobinaComAMemoria(r.bobina, impressora);
            m_memoria = impressora.memoriaFiscal();
            m_pastaZga = win::mapPath(QStringLiteral("\\ZGA"));
            m_db = testsupport::AbreDadosDaLoja(m_raiz, QStringLiteral("conferencia-") +
                                                            QUuid::createUuid().toString());
        }
        for (const QString& e : r.bobina.estranhas)
            dif(QStringLiteral("bobina: ") + e);
        // Without the database the checks on sales cannot run, but the differences already found
        // between roll and memory are still returned.
        if (!m_db.isOpen()) {
            dif(QStringLiteral("o banco de dados não abriu: ") + m_db.lastError().text());
        } else {
            // Set before the checks, which read the roll through this pointer; leVendas() likewise
            // comes first, because they search the sales it loads.
            m_bobina = &r.bobina;
            leVendas();
            confereCupons();
            confereVendasSemCupom();
            confereCentavos();
            confereReducoes();
            confereArquivosDoDia();
        }
        // The queries were local to the checks and are gone by now, so clearing the handle frees
        // the connection for removal.
        const QString conexao = m_db.connectionName();
        m_db = {};
        QSqlDatabase::removeDatabase(conexao);
        r.diferencas = m_dif;
        return r;
    }

private:
    void dif(const QString& d) { m_dif << d; }

    // The roll shows what the memory holds: the last document begun and whether it ended, and per reduction
    // Z (and for the day since the last) the coupons closed and cancelled.
    void confereBobinaComAMemoria(const Bobina& b, const ecf::ImpressoraEmulada& memoria) {
        if (b.ultimoCoo != memoria.coo())
            dif(QStringLiteral("a memória da impressora está no COO %1, a bobina no %2")
                    .arg(memoria.coo())
                    .arg(b.ultimoCoo));
        // Compared only when both stand at the same COO, since otherwise they speak of different
        // documents. The condition holds when the roll lacks the ending the memory has, or has one
        // the memory lacks.
        const bool abertoNaMemoria = memoria.documento() != ecf::Documento::Nenhum;
        if (b.ultimoCoo == memoria.coo() && !b.ultimoEncerrado != abertoNaMemoria)
            dif(abertoNaMemoria
                    ? QStringLiteral("a bobina encerrou o documento COO %1, que a memória tem aberto").arg(b.ultimoCoo)
                    : QStringLiteral("a bobina não encerrou o documento COO %1, que a memória encerrou")
                          .arg(b.ultimoCoo));
        // Both ends of the range are included. The two counts are independent, so a coupon closed
        // and later cancelled adds one to each.
        const auto conta = [&b](int de, int ate, int* fechados, int* cancelados) {
            for (const CupomBobina& c : b.cupons) {
                if (c.coo < de || c.coo > ate) continue;
                if (c.fechado) ++*fechados;
                if (c.cancelado()) ++*cancelados;
            }
        };
        const auto compara = [this](const QString& qual, int fechados, int cancelados, const ecf::TotaisDia& t) {
            if (fechados != t.cupons || cancelados != t.cuponsCancelados)
                dif(qual + QStringLiteral(": a memória tem %1 cupons fechados e %2 cancelados, a bobina %3 e %4")
                               .arg(t.cupons)
                               .arg(t.cuponsCancelados)
                               .arg(fechados)
                               .arg(cancelados));
        };
        // The day still open starts right after the last reduction: if that one ended at COO 57,
        // counting goes on from 58. With no reduction yet it starts at 0 and takes in the whole
        // roll.
        int depoisDaUltima = 0;
        for (const ecf::RegistroZ& z : memoria.memoriaFiscal()) {
            int fechados = 0, cancelados = 0;
            conta(z.cooInicial, z.cooFinal, &fechados, &cancelados);
            compara(QStringLiteral("redução Z %1").arg(z.crz), fechados, cancelados, z.totais);
            depoisDaUltima = z.cooFinal + 1;
        }
        int fechados = 0, cancelados = 0;
        conta(depoisDaUltima, std::numeric_limits<int>::max(), &fechados, &cancelados);
        compara(QStringLiteral("movimento desde a última redução Z"), fechados, cancelados, memoria.totaisDia());
    }

    // Runs a query with its values bound in the order of the question marks. A refusal is recorded
    // as a difference, and the query returned then yields no row, so callers go on as if nothing
    // had been found.
    QSqlQuery consulta(const QString& sql, const QVariantList& valores = {}) {
        QSqlQuery q(m_db);
        if (!q.prepare(testsupport::SqlDaLoja(m_db, sql))) {
            dif(QStringLiteral("consulta recusada (%1): %2").arg(sql, q.lastError().text()));
            return q;
        }
        for (const QVariant& v : valores)
            q.addBindValue(v);
        if (!q.exec()) dif(QStringLiteral("consulta recusada (%1): %2").arg(sql, q.lastError().text()));
        return q;
    }
    // Letter case is ignored because PostgreSQL folds unquoted table names to lower case.
    bool temTabela(const QString& nome) { return m_db.tables().contains(nome, Qt::CaseInsensitive); }

    // Loads only the coupon sales of the machine being checked. COALESCE makes a null MAQUINA
    // equal to an empty one, and an empty m_maquina is bound as an empty text and not as a null,
    // which in SQL equals nothing and would select no sale.
    void leVendas() {
        QSqlQuery q =
            consulta(QStringLiteral("SELECT CONTROLE, NRO_NOTA, OBSERV1, TOT_NOTA, VL_DESC, VLR_ACRE, "
                                    "VLR_PAGO, TROCO, CTRL_LCTCX, FPAGTO, VENDEDOR FROM VENDDEVO WHERE "
                                    "SER_NOTA = 'CF' "
                                    "AND COALESCE(MAQUINA, '') = ? ORDER BY CONTROLE"),
                     {m_maquina.isEmpty() ? QStringLiteral("") : m_maquina});
        while (q.next()) {
            Venda v;
            v.controle = q.value(0).toInt();
            v.nota = q.value(1).toString().trimmed();
            // This mark in OBSERV1 is what tells a cancelled sale throughout the checks.
            v.cancelada = q.value(2).toString().trimmed() == QLatin1String("Canc.");
            v.total = centavosDe(q.value(3));
            v.desconto = centavosDe(q.value(4));
            v.acrescimo = centavosDe(q.value(5));
            v.pago = centavosDe(q.value(6));
            v.troco = centavosDe(q.value(7));
            v.controleCaixa = q.value(8);
            v.fpagto = q.value(9).toString().trimmed();
            v.vendedor = q.value(10).toString().trimmed();
            m_vendas.append(v);
        }
        // Decides whether confereFechado() expects the sale's cash in the cash book; with no row
        // it is taken as off.
        QSqlQuery p = consulta(QStringLiteral("SELECT CX_BALCAO FROM PARAMETR"));
        m_caixaBalcao = p.next() && p.value(0).toBool();
    }

    // Returns every match and not just the first, so that callers can tell a missing sale from a
    // repeated one.
    QList<Venda> vendasDoCupom(int coo) const {
        QList<Venda> r;
        for (const Venda& v : m_vendas)
            if (v.nota == seis(coo)) r << v;
        return r;
    }

    // What the cash book holds for a coupon: the sum of its movements.
    qint64 caixaDoCupom(const QString& nota) {
        QSqlQuery q =
            consulta(QStringLiteral("SELECT VALOR, DEB_CRE FROM TBLCAIXA WHERE DOCUMENTO = ?"), {nota});
        // Each movement is rounded to cents and added with the sign it is stored with: 10,00 and
        // -10,00 leave nothing.
        qint64 s = 0;
        while (q.next())
            s += centavosDe(q.value(0));
        return s;
    }

    // Goes from the roll to the sales. A coupon neither closed nor cancelled is only reported as
    // open. Cancellation is tested before closing because a coupon cancelled after it was closed
    // has both marks and must be held to the rules for cancelled ones.
    void confereCupons() {
        for (const CupomBobina& c : m_bobina->cupons) {
            const QString nota = seis(c.coo);
            const QList<Venda> vendas = vendasDoCupom(c.coo);
            if (!c.fechado && !c.cancelado()) {
                dif(QStringLiteral("o cupom %1 ficou aberto na impressora").arg(nota));
                continue;
            }
            if (c.cancelado()) {
                confereCancelado(c, vendas);
                continue;
            }
            if (vendas.size() != 1) {
                dif(QStringLiteral("o cupom %1, fechado pela impressora (%2), está %3 vez(es) nas vendas")
                        .arg(nota, reais(c.total))
                        .arg(vendas.size()));
                // With no sale there is nothing further to compare. With several, the first, which
                // has the lowest CONTROLE, is still checked.
                if (vendas.isEmpty()) continue;
            }
            confereFechado(c, vendas.first());
        }
    }

    // A cancelled coupon may have no sale at all if nothing stayed sold in it, that is, when it
    // has no items or all of them were cancelled. When sales exist, each must be cancelled and
    // leave no live items, receivables or receipts.
    void confereCancelado(const CupomBobina& c, const QList<Venda>& vendas) {
        const QString nota = seis(c.coo);
        if (vendas.isEmpty()) {
            bool vendeu = false;
            for (const ItemBobina& i : c.itens)
                vendeu = vendeu || !i.cancelado;
            if (vendeu)
                dif(QStringLiteral("o cupom %1, cancelado na impressora, não está nas vendas").arg(nota));
            return;
        }
        for (const Venda& v : vendas) {
            if (!v.cancelada)
                dif(QStringLiteral(
                        "o cupom %1 foi cancelado na impressora, mas a venda %2 não está cancelada")
                        .arg(nota)
                        .arg(v.controle));
            // An item counts as cancelled when EDITA is 'C'. COALESCE is needed because comparing
            // a null with 'C' is neither true nor false in SQL, and the row would drop out of the
            // count.
            QSqlQuery it = consulta(
                QStringLiteral(
                    "SELECT COUNT(*) FROM VENDITEM WHERE CONTROLE = ? AND COALESCE(EDITA, '') <> 'C'"),
                {v.controle});
            if (it.next() && it.value(0).toInt() != 0)
                dif(QStringLiteral("a venda %1 do cupom cancelado %2 tem itens não cancelados")
                        .arg(v.controle)
                        .arg(nota));
            QSqlQuery rec =
                consulta(QStringLiteral("SELECT COUNT(*) FROM CTARECEB WHERE CONTROLE = ?"), {v.controle});
            if (rec.next() && rec.value(0).toInt() != 0)
                dif(QStringLiteral("o cupom cancelado %1 deixou contas a receber").arg(nota));
            QSqlQuery pg =
                consulta(QStringLiteral("SELECT COUNT(*) FROM PARCRECE WHERE CONTROLE = ?"), {v.controle});
            if (pg.next() && pg.value(0).toInt() != 0)
                dif(QStringLiteral("o cupom cancelado %1 deixou recebimentos").arg(nota));
        }
        // The cash book is searched by coupon number and not by sale, so this is done once, after
        // the loop.
        if (const qint64 caixa = caixaDoCupom(nota); caixa != 0)
            dif(QStringLiteral("o cupom cancelado %1 deixou %2 no caixa").arg(nota, reais(caixa)));
    }

    // Holds a closed coupon against its sale: first the totals and the items, then the money. Rows
    // in CTARECEB make it a credit sale, whose installments are checked; without them it is a cash
    // sale, whose payment and change are checked. Both end at the cash book.
    void confereFechado(const CupomBobina& c, const Venda& v) {
        const QString nota = seis(c.coo);
        const QString qual = QStringLiteral("cupom %1: ").arg(nota);
        if (v.cancelada) dif(qual + QStringLiteral("fechado na impressora, cancelado nas vendas"));
        if (v.total != c.total)
            dif(qual +
                QStringLiteral("total %1 na impressora, %2 na venda").arg(reais(c.total), reais(v.total)));
        if (v.desconto != c.desconto)
            dif(qual + QStringLiteral("desconto %1 na impressora, %2 na venda")
                           .arg(reais(c.desconto), reais(v.desconto)));
        if (v.acrescimo != c.acrescimo)
            dif(qual + QStringLiteral("acréscimo %1 na impressora, %2 na venda")
                           .arg(reais(c.acrescimo), reais(v.acrescimo)));
        confereItens(c, v);

        // Receivables: a credit sale's installments add up to its total; the down payment is settled.
        qint64 parcelas = 0, entrada = 0;
        // The number of titles, and not their sum, decides between credit and cash, so a title of
        // zero value still makes a credit sale.
        int titulos = 0;
        QSqlQuery rec =
            consulta(QStringLiteral("SELECT DOCUMENTO, VALOR, VL_PAGTO, VL_SALDO, COD_PARC, NRO_NOTA, "
                                    "FORMA_PAGTO FROM CTARECEB WHERE CONTROLE = ?"),
                     {v.controle});
        while (rec.next()) {
            ++titulos;
            const QString documento = rec.value(0).toString();
            // A credit sale keeps the payment form its titles are of.
            if (const QString forma = rec.value(6).toString().trimmed(); forma.isEmpty() || forma != v.fpagto)
                dif(qual + QStringLiteral("a parcela %1 é da forma de pagamento \"%2\", a venda da \"%3\"")
                               .arg(documento, forma, v.fpagto));
            const qint64 valor = centavosDe(rec.value(1));
            parcelas += valor;
            if (rec.value(5).toString().trimmed() != nota)
                dif(qual + QStringLiteral("a parcela %1 é de outra nota (%2)")
                               .arg(documento, rec.value(5).toString()));
            // Installment 0 is the down payment: it must be fully paid, with no balance, and its
            // receipts must add up to its value. The others must still owe their whole value. A
            // SUM over no receipts gives a null, read as 0, so a missing receipt shows as a
            // difference for a down payment above zero.
            if (rec.value(4).toInt() == 0) {
                entrada += valor;
                if (centavosDe(rec.value(2)) != valor || centavosDe(rec.value(3)) != 0)
                    dif(qual + QStringLiteral("a entrada %1 não está quitada").arg(documento));
                QSqlQuery pg = consulta(
                    QStringLiteral("SELECT SUM(VL_PARC) FROM PARCRECE WHERE CONTROLE = ? AND DOCUMENTO = ?"),
                    {v.controle, documento});
                if (!pg.next() || centavosDe(pg.value(0)) != valor)
                    dif(qual + QStringLiteral("a entrada %1 (%2) não está nos recebimentos")
                                   .arg(documento, reais(valor)));
            } else if (centavosDe(rec.value(3)) != valor) {
                dif(qual + QStringLiteral("a parcela %1 tem saldo %2 e valor %3")
                               .arg(documento, reais(centavosDe(rec.value(3))), reais(valor)));
            }
        }
        // For a sale of 100,00, a down payment of 20,00 and two installments of 40,00 agree. The
        // down payment is part of this sum.
        if (titulos > 0 && parcelas != v.total)
            dif(qual +
                QStringLiteral("parcelas somam %1, o total é %2").arg(reais(parcelas), reais(v.total)));
        // A sale that kept 20,00 paid and 10,00 change agrees with a printer showing 10,00 paid on
        // a total of 10,00, because only the difference is compared.
        if (titulos == 0 && c.troco == 0 && c.pago() == c.total) {
            // A printer told no amount tendered prints the total as paid: the sale kept the same.
            if (v.pago - v.troco != c.total)
                dif(qual + QStringLiteral("pago %1 e troco %2 na venda, a impressora recebeu %3")
                               .arg(reais(v.pago), reais(v.troco), reais(c.total)));
        } else if (titulos == 0) {
            // A cash sale: what was paid and the change are the printer's.
            if (v.pago != c.pago())
                dif(qual +
                    QStringLiteral("pago %1 na impressora, %2 na venda").arg(reais(c.pago()), reais(v.pago)));
            if (v.troco != c.troco)
                dif(qual + QStringLiteral("troco %1 na impressora, %2 na venda")
                               .arg(reais(c.troco), reais(v.troco)));
        }
        // Cash book: the cash the sale took, once.
        const qint64 dinheiro = titulos == 0 ? c.total : entrada;
        const qint64 esperado = m_caixaBalcao ? dinheiro : 0;
        if (const qint64 caixa = caixaDoCupom(nota); caixa != esperado)
            dif(qual + QStringLiteral("o caixa tem %1, a venda levou %2 em dinheiro")
                           .arg(reais(caixa), reais(esperado)));
    }

    // Compares the items in order, line by line, so the same items in another order count as a
    // difference. Cancelled ones are left out on both sides.
    void confereItens(const CupomBobina& c, const Venda& v) {
        const QString qual = QStringLiteral("cupom %1: ").arg(seis(c.coo));
        struct Linha {
            QString codigo;
            qint64 quantidade, valor;
        };
        QList<Linha> tabela;
        QSqlQuery it =
            consulta(QStringLiteral("SELECT COD_PRODUTO, QUANTIDADE, VL_TOTAL FROM VENDITEM "
                                    "WHERE CONTROLE = ? AND COALESCE(EDITA, '') <> 'C' ORDER BY SEQ_PRODUTO"),
                     {v.controle});
        // Quantities are brought to whole thousandths, as on the roll: 1.5 becomes 1500.
        while (it.next())
            tabela.append({semZeros(it.value(0).toString()), std::llround(it.value(1).toDouble() * 1000),
                           centavosDe(it.value(2))});
        QList<Linha> impressos;
        // VL_TOTAL is compared with the value after the item's discount: 10,00 less 1,00 gives 900
        // cents.
        for (const ItemBobina& i : c.itens)
            if (!i.cancelado)
                impressos.append({semZeros(i.codigo), i.quantidadeMilesimos, i.valor - i.desconto});
        auto texto = [](const QList<Linha>& ls) {
            QStringList t;
            for (const Linha& l : ls)
                t << QStringLiteral("%1 x%2 %3").arg(l.codigo).arg(l.quantidade / 1000.0).arg(reais(l.valor));
            return t.join(QStringLiteral("; "));
        };
        // The sizes are compared first, so the loop does not read past the shorter list; it stops
        // at the first line that differs.
        bool iguais = tabela.size() == impressos.size();
        for (int k = 0; iguais && k < tabela.size(); ++k)
            iguais = tabela[k].codigo == impressos[k].codigo &&
                     tabela[k].quantidade == impressos[k].quantidade && tabela[k].valor == impressos[k].valor;
        if (!iguais)
            dif(qual + QStringLiteral("itens na impressora [%1], na venda [%2]")
                           .arg(texto(impressos), texto(tabela)));
    }

    // The opposite direction of confereCupons(): from the sales to the roll, to find a sale the
    // printer has no coupon for.
    void confereVendasSemCupom() {
        for (const Venda& v : m_vendas) {
            if (m_bobina->cupom(v.nota.toInt())) continue;
            if (v.cancelada && v.total == 0) continue; // opened and cancelled with nothing printed in it
            dif(QStringLiteral("a venda %1 (nota %2, %3) não tem cupom na impressora")
                    .arg(v.controle)
                    .arg(v.nota, reais(v.total)));
        }
    }

    // Looks for stored amounts with fractions of a cent, which the other checks would miss because
    // they round first. 12.345 becomes 1234.5 and is reported; 0.29 gives just under 29, and the
    // small tolerance lets that rounding of doubles pass. Whole tables are read, not only the rows
    // of this machine.
    void confereCentavos() {
        const std::pair<const char*, QStringList> campos[] = {
            {"VENDDEVO", {"TOT_NOTA", "VL_DESC", "VLR_ACRE", "VLR_PAGO", "TROCO", "TOT_PROD"}},
            {"VENDITEM", {"VL_TOTAL", "VL_DESC"}},
            {"CTARECEB", {"VALOR", "VL_PAGTO", "VL_SALDO"}},
            {"PARCRECE", {"VL_PARC"}},
            {"TBLCAIXA", {"VALOR"}},
            {"SLDCAIXA", {"CREDITO", "DEBITO", "SALDO"}},
        };
        for (const auto& [tabela, colunas] : campos) {
            // A table the shop does not have is passed over; querying it would record a refused
            // query as a difference.
            if (!temTabela(QLatin1String(tabela))) continue;
            QSqlQuery q = consulta(QStringLiteral("SELECT __rid, %1 FROM %2")
                                       .arg(colunas.join(QLatin1Char(',')), QLatin1String(tabela)));
            while (q.next())
                for (int k = 0; k < colunas.size(); ++k) {
                    // Column 0 is the row's __rid, used in the message, so the amounts start at 1.
                    const double v = q.value(k + 1).toDouble();
                    if (std::fabs(v * 100 - std::round(v * 100)) > 1e-6)
                        dif(QStringLiteral("%1.%2 = %3 passa dos centavos (linha %4)")
                                .arg(QLatin1String(tabela), colunas[k])
                                .arg(v, 0, 'f', 6)
                                .arg(q.value(0).toInt()));
                }
        }
    }

    // Every line of the accounting folder's files named by `filtro` (ECF????.TXT, VENT????.TXT).
    QList<QByteArray> linhasDoZga(const QString& filtro) const {
        // Each question mark stands for one character, which fits the four of ddmm. Splitting
        // leaves an empty last piece after a final line break, so callers check the length before
        // they take a line apart. A missing folder gives no lines.
        QList<QByteArray> r;
        for (const QString& nome : QDir(m_pastaZga).entryList({filtro}, QDir::Files, QDir::Name)) {
            QFile f(m_pastaZga + QLatin1Char('/') + nome);
            if (f.open(QIODevice::ReadOnly)) r += f.readAll().split('\n');
        }
        return r;
    }

    // A credit sale whose day sales record the closing writes: titles, and a customer of the register.
    bool vendaAPrazoDeCliente(const Venda& v) {
        // The inner joins drop titles whose sale has no customer in ACADCLIE, so a count of zero
        // means either no titles or no such customer.
        QSqlQuery q = consulta(QStringLiteral("SELECT COUNT(*) FROM CTARECEB c JOIN VENDDEVO v ON v.CONTROLE = "
                                              "c.CONTROLE JOIN ACADCLIE k ON k.CODIGO = v.COD_CLIENTE WHERE "
                                              "c.CONTROLE = ?"),
                               {v.controle});
        return q.next() && q.value(0).toInt() > 0;
    }

    // The day files of the accounting program, when the shop writes them: every coupon the printer closed
    // has its header line (kind "0000") once in the day coupon files (ECFddmm.TXT); every credit sale it
    // closed its record once in the day sales files (VENTddmm.TXT), and no coupon it did not close (cancelled
    // open, or left open) has one there, whatever was killed when.
    void confereArquivosDoDia() {
        QSqlQuery aj = consulta(QStringLiteral("SELECT Estoque FROM AjusteSist"));
        // A shop with Estoque off, or with no accounting folder, has nothing to compare here, and
        // no difference is recorded.
        if (!aj.next() || !aj.value(0).toBool() || !QDir(m_pastaZga).exists()) return;
        // Both maps are keyed by the six digits at positions 12 to 17; the kind follows at 18 to
        // 21, hence the minimum of 22. The count shows repeated headers, while the other map keeps
        // the last line read.
        QMap<QString, int> cabecalhos;
        QMap<QString, QByteArray> cabecalho; // the header line of each coupon
        for (const QByteArray& linha : linhasDoZga(QStringLiteral("ECF????.TXT")))
            if (linha.size() >= 22 && linha.mid(18, 4) == "0000") {
                ++cabecalhos[QString::fromLatin1(linha.mid(12, 6))];
                cabecalho[QString::fromLatin1(linha.mid(12, 6))] = linha;
            }
        // In these files the coupon number is at positions 6 to 11.
        QMap<QString, int> registros;
        for (const QByteArray& linha : linhasDoZga(QStringLiteral("VENT????.TXT")))
            if (linha.size() >= 12) ++registros[QString::fromLatin1(linha.mid(6, 6))];
        for (const CupomBobina& c : m_bobina->cupons) {
            const QString nota = seis(c.coo);
            const int vendas = registros.value(nota);
            if (!c.fechado) {
                if (vendas > 0)
                    dif(QStringLiteral("o cupom %1, que a impressora não fechou, está no arquivo de vendas do dia")
                            .arg(nota));
                continue;
            }
            // A repeated record is reported even for a coupon cancelled after closing; the checks
            // after this one leave cancelled coupons out.
            if (vendas > 1)
                dif(QStringLiteral("o cupom %1 está %2 vezes no arquivo de vendas do dia").arg(nota).arg(vendas));
            if (c.cancelado()) continue;
            if (const int n = cabecalhos.value(nota); n != 1)
                dif(QStringLiteral("o cupom %1 está %2 vez(es) nos arquivos do dia").arg(nota).arg(n));
            const QList<Venda> doCupom = vendasDoCupom(c.coo);
            // With no sale, or several, there is no single seller or payment form to compare, and
            // confereCupons() has already reported it.
            if (doCupom.size() != 1) continue;
            const Venda& v = doCupom.first();
            if (vendas == 0 && vendaAPrazoDeCliente(v))
                dif(QStringLiteral("o cupom %1, venda a prazo, não está no arquivo de vendas do dia").arg(nota));
            // The header line carries the sale's seller and payment form (their last three digits).
            const auto tres = [](const QString& codigo) {
                // "7" becomes "007" and "12345" becomes "345", the width of the fields in the
                // file.
                return codigo.right(3).rightJustified(3, QLatin1Char('0')).toLatin1();
            };
            const QByteArray linha = cabecalho.value(nota);
            // The seller is at positions 31 to 33 and the payment form at 42 to 44, so a line
            // under 45 bytes is not compared.
            if (linha.size() >= 45 && (linha.mid(31, 3) != tres(v.vendedor) || linha.mid(42, 3) != tres(v.fpagto)))
                dif(QStringLiteral("o cupom %1 tem vendedor %2 e forma %3 no arquivo do dia, a venda %4 e %5")
                        .arg(nota, QString::fromLatin1(linha.mid(31, 3)), QString::fromLatin1(linha.mid(42, 3)),
                             QString::fromLatin1(tres(v.vendedor)), QString::fromLatin1(tres(v.fpagto))));
        }
    }

    // For each reduction Z, adds up the sales of the coupons in its COO range and compares the sum
    // with the net sale in the printer's memory. Where the shop writes the summary map, its row
    // for the same reduction must hold the same totals.
    void confereReducoes() {
        QSqlQuery aj = consulta(QStringLiteral("SELECT Mapa FROM AjusteSist"));
        const bool mapa = aj.next() && aj.value(0).toBool();
        for (const ecf::RegistroZ& z : m_memoria) {
            const QString qual = QStringLiteral("redução Z %1: ").arg(z.crz);
            qint64 liquido = 0;
            for (const CupomBobina& c : m_bobina->cupons) {
                // Only coupons closed and not cancelled afterwards count as net sales: of two
                // coupons of 10,00 and 20,00 with the second cancelled, 10,00 is left.
                if (c.coo < z.cooInicial || c.coo > z.cooFinal || !c.fechado || c.canceladoDepois) continue;
                const QList<Venda> vendas = vendasDoCupom(c.coo);
                // The amount comes from the database and not from the roll, so this compares the
                // shop's books with the printer. One sale per coupon is added; confereCupons()
                // reports repeated ones.
                if (!vendas.isEmpty()) liquido += vendas.first().total;
            }
            const qint64 zLiquido = std::llround(z.totais.vendaLiquida().toDouble() * 100);
            if (liquido != zLiquido)
                dif(qual + QStringLiteral("venda líquida %1, as vendas somam %2")
                               .arg(reais(zLiquido), reais(liquido)));
            if (!mapa) continue;
            if (!temTabela(QStringLiteral("MapaRes"))) {
                dif(qual + QStringLiteral("nenhum mapa resumo foi escrito"));
                continue;
            }
            // The map's row is found by the reduction's counter, crz.
            QSqlQuery m =
                consulta(QStringLiteral("SELECT VENDABRUTA, CANCELAMENTOS, DESCONTOS, VALORCONTABIL, "
                                        "CONTREDUCOES FROM MapaRes WHERE CONTREDUCOES = ?"),
                         {z.crz});
            if (!m.next()) {
                dif(qual + QStringLiteral("o mapa resumo não tem a linha desta redução"));
                continue;
            }
            // Each entry has the name for the message, the map's amount and the printer's, both in
            // cents. The last compares VALORCONTABIL with the same net sale that was checked
            // against the sales above.
            const std::tuple<const char*, qint64, qint64> totais[] = {
                {"venda bruta", centavosDe(m.value(0)), std::llround(z.totais.vendaBruta.toDouble() * 100)},
                {"cancelamentos", centavosDe(m.value(1)),
                 std::llround(z.totais.cancelamentos.toDouble() * 100)},
                {"descontos", centavosDe(m.value(2)), std::llround(z.totais.descontos.toDouble() * 100)},
                {"valor contábil", centavosDe(m.value(3)), zLiquido},
            };
            for (const auto& [nome, noMapa, naReducao] : totais)
                if (noMapa != naReducao)
                    dif(qual + QStringLiteral("%1 %2 na redução, %3 no mapa")
                                   .arg(QString::fromUtf8(nome), reais(naReducao), reais(noMapa)));
        }
    }

    QString m_raiz, m_porta, m_maquina, m_pastaZga;
    QSqlDatabase m_db;
    // Not owned: it points into the result local to confere() and is good only while that runs.
    const Bobina* m_bobina = nullptr;
    QList<Venda> m_vendas;
    // A copy, because the printer object it comes from is gone before confereReducoes() reads it.
    QList<ecf::RegistroZ> m_memoria;
    bool m_caixaBalcao = false;
    QStringList m_dif;
};

} // namespace

// A new object for each call, so no sales or differences carry over from one check to the next.
Resultado ConfereDia(const QString& raiz, const QString& porta, const QString& maquina) {
    return Conferencia(raiz, porta, maquina).confere();
}

} // namespace conferencia
