#include "AutR1324.h"

#include "FluxoLivro.h"

#include "platform/bde/Field.h"
#include "platform/bde/Query.h"
#include "platform/bde/Table.h"
#include "platform/report/QuickRep.h"

#include <QFont>

#include <memory>
#include <utility>

namespace reports {

namespace {

// The day balances of the current accounts, read apart from the screens' datasets.
class SaldosDaConta {
public:
    SaldosDaConta() {
        m_t.SetDatabaseName(QStringLiteral("KALMIRO"));
        m_t.SetTableName(QStringLiteral("SALDOCTA.DB"));
    }
    // The SALDO of the movement's account on its date (`dia`), and of the row before it when that row is
    // the same account's (`anterior`, 0 otherwise); false when the day has no row.
    bool Le(bde::Table& mov, double& dia, double& anterior) {
        if (!m_t.Active()) {
            m_t.Open();
            m_t.SetIndexFieldNames(QStringLiteral("BANCO;AGENCIA;CTA_CORR;DT_SALDO"));
        }
        const QString banco = mov.FieldByName(QStringLiteral("BANCO")).AsString();
        const QString agencia = mov.FieldByName(QStringLiteral("AGENCIA")).AsString();
        const QString conta = mov.FieldByName(QStringLiteral("CTA_CORR")).AsString();
        anterior = 0;
        if (!m_t.FindKey({banco, agencia, conta, mov.FieldByName(QStringLiteral("DATA")).AsDate()}))
            return false;
        dia = m_t.FieldByName(QStringLiteral("SALDO")).AsFloat();
        m_t.Prior();
        if (!m_t.Bof() && m_t.FieldByName(QStringLiteral("BANCO")).AsString() == banco &&
            m_t.FieldByName(QStringLiteral("AGENCIA")).AsString() == agencia &&
            m_t.FieldByName(QStringLiteral("CTA_CORR")).AsString() == conta)
            anterior = m_t.FieldByName(QStringLiteral("SALDO")).AsFloat();
        return true;
    }

private:
    bde::Table m_t;
};

// A balance under "Crédito" when above zero, else under "Débito", the other label hidden.
void saldoBancario(report::TQRControl* debito, report::TQRControl* credito, double valor) {
    const bool credor = valor > 0;
    credito->Enabled = credor;
    debito->Enabled = !credor;
    (credor ? credito : debito)->Caption = TextoSaldo(valor);
}

} // namespace

TRel_FluxoBanc::TRel_FluxoBanc(TSelR_Base* tela, const DefinicaoRelatorio& d) : TRel_Base(tela, d) {
    setObjectName(QStringLiteral("TRel_FluxoBanc"));
}

std::function<void(TRel_Base&)> TRel_FluxoBanc::SaldosNasFaixas() {
    auto saldos = std::make_shared<SaldosDaConta>();
    return [saldos](TRel_Base& r) {
        using namespace report;
        const QFont texto(QStringLiteral("Arial"), 8);
        auto par = [&](TQRBand& b, const QString& prefixo, double y) {
            std::pair<TQRControl*, TQRControl*> p;
            for (auto [nome, x] : {std::pair{"Debito", XDebito}, std::pair{"Credito", XCredito}}) {
                TQRControl& c = b.Label(prefixo + QLatin1String(nome), QString(), x, y, 25);
                c.Alignment = Qt::AlignRight;
                c.Font = texto;
                c.Enabled = false;
                (p.first ? p.second : p.first) = &c;
            }
            return p;
        };
        // The account's header: its opening balance on a second line.
        TQRGroup& grupo = *r.Grupos.front();
        grupo.Height = 9;
        grupo.Label(QStringLiteral("LblSaldoInicial"), QStringLiteral("Saldo Inicial"), 100, 4.5).Font =
            QFont(QStringLiteral("Arial"), 8, QFont::Bold);
        auto inicial = par(grupo, QStringLiteral("SaldoInicial"), 4.5);
        auto cabecalho = grupo.BeforePrint;
        bde::Table* q = r.Query;
        grupo.BeforePrint = [=](TQRBand& b, bool& imprime) {
            if (cabecalho) cabecalho(b, imprime);
            double dia = 0, anterior = 0;
            saldos->Le(*q, dia, anterior);
            saldoBancario(inicial.first, inicial.second, anterior);
        };
        // The day's and the account's footers: the balance of the movement's day.
        for (const char* nome : {"Rodape1", "Rodape2"}) {
            TQRBand* rodape = r.QuickRep1->Band(QLatin1String(nome));
            if (!rodape) continue;
            auto valores = par(*rodape, QLatin1String(nome) + QStringLiteral("Saldo"), 1.5);
            rodape->BeforePrint = [=](TQRBand&, bool&) {
                double dia = 0, anterior = 0;
                if (saldos->Le(*q, dia, anterior)) {
                    saldoBancario(valores.first, valores.second, dia);
                } else {
                    valores.first->Enabled = valores.second->Enabled = false;
                }
            };
        }
    };
}

} // namespace reports
