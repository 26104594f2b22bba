#pragma once
// The counter-sale screen with sales finished: the coupon closed on the emulated printer and the rows a
// closing leaves (amounts, receivables, the down payment, product history, the cash book and its balance),
// written here the way the closing writes them.
#include "VendaBalcaoFixture.h"

#include "core/ValidacLancamentos.h"
#include "platform/bde/Table.h"
#include "platform/rtl/Currency.h"

#include <QDir>
#include <QFile>

namespace vendabalcaotest {

class VendaFechadaFixture : public VendaBalcaoFixture {
protected:
    void SetUp() override {
        VendaBalcaoFixture::SetUp();
        parametros(
            {{"CX_BALCAO", true}, {"HISCX_VB", "VB"}, {"CAIX_CRED", "Entrada"}, {"CAIX_DEBI", "Saída"}});
        linha(f->wwTbl_PlanoCta, {{"CODIGO", "1.1.01"}, {"NOME", "CAIXA"}, {"DEB_CRE", "Crédito"}});
    }

    struct Parcela {
        int prazo; // COD_PARC: 0 is the down payment
        QDate vencimento;
        double valor;
    };

    // Closes the open coupon on the printer, paid `pago` in cash (0: what it comes to).
    static void fechaNaImpressora(ecf::ImpressoraEmulada& ecf, double pago = 0) {
        ASSERT_TRUE(ecf.acrescimoDesconto(false, false, rtl::Currency()).ok());
        const rtl::Currency valor = pago > 0 ? rtl::Currency::fromDouble(pago) : ecf.faltaPagar();
        ASSERT_TRUE(ecf.efetuaPagamento(QStringLiteral("Dinheiro"), valor).ok());
        ASSERT_TRUE(ecf.terminaFechamento(QStringLiteral("OBRIGADO")).ok());
    }

    // What the closing writes for the screen's current sale: amounts, installments with the down payment
    // settled, one history row per item, the cash part in the cash book under posting `lancamento`; then the
    // screen is idle again.
    void gravaFechamento(double pago, double troco, const QList<Parcela>& parcelas, int lancamento) {
        bde::Table& v = *tela->wwtbl_vendas;
        const int controle = v.FieldByName("CONTROLE").AsInteger();
        const QString numero = v.FieldByName("NRO_NOTA").AsString();
        const QString cliente = v.FieldByName("COD_CLIENTE").AsString();
        const QDate hoje = win::Clock::today();
        double aVista = pago - troco;
        int n = 0;
        for (const Parcela& p : parcelas) {
            const QString documento = numero + "/" + QString::number(++n);
            const bool entrada = p.prazo == 0;
            linha(tela->wwtbl_ctasreceber, {{"CONTROLE", controle},
                                            {"NRO_NOTA", numero},
                                            {"SER_NOTA", "CF"},
                                            {"COD_CLIENTE", cliente},
                                            {"DOCUMENTO", documento},
                                            {"COD_PARC", p.prazo},
                                            {"VENCTO", p.vencimento},
                                            {"VALOR", p.valor},
                                            {"VL_SALDO", entrada ? 0.0 : p.valor},
                                            {"VL_PAGTO", entrada ? p.valor : 0.0}});
            if (entrada)
                linha(tela->wwtbl_parcreceb, {{"CONTROLE", controle},
                                              {"NRO_NOTA", numero},
                                              {"SER_NOTA", "CF"},
                                              {"COD_CLIENTE", cliente},
                                              {"DOCUMENTO", documento},
                                              {"DT_PAGTO", hoje},
                                              {"VL_PARC", p.valor}});
        }
        if (!parcelas.isEmpty()) aVista = parcelas.first().prazo == 0 ? parcelas.first().valor : 0;
        bde::Table historico;
        historico.SetTableName("HistoPro.DB");
        historico.Open();
        bde::Table& it = *tela->wwtbl_venditem;
        for (it.First(); !it.Eof(); it.Next())
            linha(&historico, {{"COD_PRODUTO", it.FieldByName("COD_PRODUTO").AsString()},
                               {"CONTROLE", controle},
                               {"TIPO", "2"},
                               {"NRO_NOTA", numero},
                               {"SER_NOTA", "CF"},
                               {"QUANTIDADE", it.FieldByName("QUANTIDADE").AsFloat()}});
        if (v.State() == bde::DataSetState::Browse) v.Edit();
        v.FieldByName("VLR_PAGO").SetAsFloat(pago);
        v.FieldByName("TROCO").SetAsFloat(troco);
        if (aVista > 0) {
            const rtl::Currency valor = rtl::Currency::fromDouble(aVista);
            core::GravaMovCaixa(*f->wwTbl_MovCaixa, *f->wwTbl_PlanoCta, numero, hoje, "0", "VB",
                                v.FieldByName("NOME_CLI").AsString(), "1.1.01", "INCLUSAO", valor,
                                hoje.month(), hoje.year(), lancamento);
            core::AtualizaSaldoCaixa("INCLUSAO", "1.1.01", "1.1.01", hoje, hoje, valor, valor,
                                     *f->wwTbl_PlanoCta, *f->wwtbl_parametros, *f->wwTbl_SldCaixa);
            v.FieldByName("CTRL_LCTCX").SetAsInteger(lancamento);
        }
        v.Post();
        tela->comp_aposfechar2();
        tela->CupomAberto = false;
    }

    static void abre(bde::Table& t, const char* tabela, const char* indice = "") {
        t.SetDatabaseName("KALMIRO1");
        t.SetTableName(tabela);
        t.SetIndexFieldNames(indice);
        t.Open();
    }
    // Rows of a shared table with the given control number (any table with CONTROLE).
    static int linhasDoControle(const char* tabela, int controle) {
        return int(valoresDoControle(tabela, controle, "CONTROLE").size());
    }
    // A field of every row with the control number, in the order given.
    static QStringList valoresDoControle(const char* tabela, int controle, const char* campo,
                                         const char* indice = "") {
        bde::Table t;
        abre(t, tabela, indice);
        QStringList r;
        for (t.First(); !t.Eof(); t.Next())
            if (t.FieldByName("CONTROLE").AsInteger() == controle) r << t.FieldByName(campo).AsString();
        return r;
    }
    static QVariant campoDaVenda(int controle, const char* campo) {
        bde::Table t;
        abre(t, "VENDDEVO.DB");
        return t.Lookup("CONTROLE", {controle}, campo);
    }
    // EDITA of every item row of the sale, in sequence order.
    static QStringList marcasDosItens(int controle) {
        return valoresDoControle("VENDITEM.DB", controle, "EDITA", "CONTROLE;SEQ_PRODUTO");
    }
    static int movimentosDeCaixa() {
        bde::Table t;
        abre(t, "TBLCAIXA.DB");
        return t.RecordCount();
    }
    static double saldoDoCaixa(const QDate& dia) {
        bde::Table t;
        abre(t, "SLDCAIXA.DB");
        return t.Lookup("DT_CAIXA", {dia}, "SALDO").toDouble();
    }

    // The bytes of a file of the accounting folder.
    static QByteArray arquivoZga(const QString& nome) {
        QFile file(win::mapPath("\\ZGA\\" + nome));
        if (!file.open(QIODevice::ReadOnly)) return "(não existe)";
        return file.readAll();
    }
    static void criaPastaZga() { QDir().mkpath(win::mapPath("\\ZGA")); }
};

} // namespace vendabalcaotest
