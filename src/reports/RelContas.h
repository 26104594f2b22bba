#pragma once
// The payables and receivables reports, twins over CTAPAGAR and CTARECEB: one selection screen class and
// one set of definitions serve both sides, the receivables adding the payment type, the currency/account
// box and their 160-column text lists. The band reports take their criteria from a record their creator
// fills, so a screen with no selection screen open can print them too.
#include "RelatorioGrafico.h"
#include "SelecaoRelatorio.h"

namespace vcl {
class TwwDBLookupCombo;
}

namespace reports {

enum class LadoContas { Pagar, Receber };

// The report kinds of both screens (RadioGroup1).
enum TipoContas { ContasAbertas = 0, ContasPorParceiro = 1, ContasQuitadas = 2, ContasExtrato = 3 };

struct CriteriosContas {
    QString data1, data2; // the period as typed, dd/mm/yyyy
    QString codigoI = QStringLiteral("000001"), codigoF = QStringLiteral("999999");
    QString moeda, conta; // the currency/account box; an empty currency: no filter
};

// A title's late interest from its due date to `hoje` on its balance at the daily rate (percent), in
// ten-thousandths rounded to cents: compounded day by day, or simple after the grace days.
qint64 JurosAte(const QDate& vencimento, const QDate& hoje, double saldo, double taxa, bool compostos,
                int carencia = 0);

// The band report of a kind, with its criteria as bound values, selection box and currency filter.
DefinicaoRelatorio DefinicaoGraficoContas(LadoContas lado, int tipo, const CriteriosContas& criterios);
// The text report of a kind and order; `tipoPagto` is the receivables' payment type ("" for none).
DefinicaoRelatorio DefinicaoTextoContas(LadoContas lado, int tipo, int ordem, const QString& tipoPagto);

// A band report of the titles: opened by Executa (print dialog, unless the kind skips it, then preview).
class TRel_Contas : public TRel_Base {
    Q_OBJECT
public:
    TRel_Contas(QWidget* owner, LadoContas lado, int tipo, const CriteriosContas& criterios,
                const QString& nome);
};

// The selection screen of either side.
class TSelR_Contas : public TSelR_Base {
    Q_OBJECT
public:
    TSelR_Contas(QWidget* owner, LadoContas lado);

    vcl::TwwDBLookupCombo* Tipo = nullptr; // receivables: the payment type

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    bool TemTexto(int tipo) const override { return tipo != ContasExtrato; }
    // The criteria of the band reports, from the screen's controls.
    CriteriosContas Criterios() const;
    void FormActivate() override;

protected:
    void Gera() override;
    // The band report form of a kind (TRel_CtasPagar ...), owned by the screen.
    virtual TRel_Contas* CriaGrafico(int tipo, const CriteriosContas& criterios) = 0;

private:
    LadoContas m_lado;
};

} // namespace reports
