#pragma once
// "Relatório Notas Fiscais de Venda": the sale notas of a period by day, cash and term apart, with the
// payment of each ("Simples") or its ICMS bases by rate ("Completo"), as the text report RelNotasVenda.
// The base and sum rules live in ICMS, which the nota listing of RelatorioNotas shares.
#include "SelecaoRelatorio.h"

namespace reports {

// The ICMS bases of one nota, in ten-thousandths.
struct BasesIcms {
    qint64 base7 = 0, base12 = 0, base17 = 0, base25 = 0;
    qint64 isentas = 0, diferido = 0, substituicao = 0;
    // Rates the listing has no column of its own for, and their tax (the net value at the item's rate).
    qint64 baseOutras = 0, icmsOutras = 0;
    void Soma(const BasesIcms& o);
};

// Where the two sale listings differ in forming the bases.
struct RegrasIcms {
    bool tabela09Subtrai = true; // an item of price table "09" (goods given free) lowers its rate's base
    bool reducaoIsenta = true;   // a reduced base's cut part (VL_TOTAL - BASE_ICMS) counts as exempt
    bool todasAliquotas = true;  // 7 % and 25 % besides 12 % and 17 %
    bool situacoes = true;       // tax situations "04", "05", "06" to exempt, deferred, substitution
    static RegrasIcms Completo() { return {}; }
    static RegrasIcms SoDozeEDezessete() { return {false, false, false, false}; }
};

// The bases of the nota `controle` over its sale items (VENDITEM, any index starting with CONTROLE), each
// item's value net of the nota's discount percent.
BasesIcms ICMS(bde::Table& itens, int controle, double percDesc, const RegrasIcms& regras);

// The sale notas of a period (:data1/:data2): not returns of customers, not "Contra Nota", not cancelled
// or marked (OBSERV1), by day and number; optionally not the internal transfers ("5.152") and of the
// series :serie.
QString SqlNotasVenda(bool semTransferencias, bool comSerie);

class TSelR_NotasVenda : public TSelR_Base {
    Q_OBJECT
public:
    explicit TSelR_NotasVenda(QWidget* owner);

    QLineEdit* Serie = nullptr;
    TRadioGroup* RG1 = nullptr; // "Simples" (0), "Completo" (1)

    DefinicaoRelatorio Definicao(int tipo, int ordem) const override;
    void RelTexto(const DefinicaoRelatorio&) override { RelNotasVenda(); }
    void RelNotasVenda();

protected:
    void Gera() override;
};

} // namespace reports
