#pragma once
// A counter-sale edition's closing driven by keys on the emulated printer: the closing page filled as the
// cashier fills it, the paper roll, the screen idle again and the day checked against the printer.
#include "BalcaoEdicaoFixture.h"

#include "masterdata/U_ConsCli.h"
#include "platform/rtl/Format.h"
#include "support/Modal.h"
#include "support/conferencia/ConfereDia.h"

namespace balcaoedicaotest {

class FechamentoEdicaoTest : public BalcaoEdicaoFixture {
protected:
    void SetUp() override {
        BalcaoEdicaoFixture::SetUp();
        linha(f->wwtbl_clientes, {{"CODIGO", "000016"},
                                  {"NOME", "MARIA APARECIDA DE SOUZA FERREIRA LIMA"},
                                  {"ENDERECO", "RUA DAS PALMEIRAS 1500"},
                                  {"FONE", "(49)3222-1111"},
                                  {"CIDADE", "SAO JOSE DO CERRITO"},
                                  {"UF", "SC"},
                                  {"CEP", "88570-000"},
                                  {"CPF", "123.456.789-09"},
                                  {"INSCRICAO", "ISENTO"}});
    }
    void modelo(const char* impressora) { parametros({{"IMPRESSORA", impressora}}); }

    // On the closing page from the empty product field: the customer typed by its code (none: empty), seller
    // 12, the payment form (empty: cash), then "&Finalizar Cupom" as the focus reaches it.
    void fecha(const QString& cliente, const QString& forma, const QString& desconto = {},
               const QString& acrescimo = {}) {
        teclas(tela->Edit_Produto, "{F3}");
        ASSERT_EQ(testsupport::focusName(), "DBEdit_DescPerc");
        if (!desconto.isEmpty()) {
            digita(tela->DBEdit_DescPerc, desconto + "{Enter}");
        } else {
            digita(tela->DBEdit_DescPerc, "{Enter}");
            digita(tela->DBEdit_DescVlr, "{Enter}");
            if (!acrescimo.isEmpty()) digita(tela->DBEdit_AcrPerc, acrescimo + "{Enter}");
        }
        enterAte(tela->Cliente1);
        digita(tela->Cliente1, cliente + "{Enter}");
        digita(tela->wwDBLCD_vendedor, "12{Enter}");
        if (!forma.isEmpty()) {
            tela->wwDBLCD_formapagto->selectAll();
            digita(tela->wwDBLCD_formapagto, forma + "{Enter}");
            QApplication::processEvents();
            ASSERT_EQ(testsupport::focusName(), "wwDBGrid2");
            teclas(tela->wwDBGrid2, "{Tab}");
        } else {
            digita(tela->wwDBLCD_formapagto, "{Enter}");
        }
        // No payment type on this page: the closing comes next.
        ASSERT_EQ(testsupport::focusName(), "BBtn_fechar2");
        teclas(tela->BBtn_fechar2, "{Enter}");
    }
    // On the closing page: a customer typed in the lookup (F2, "CLIENTE DE PASSAGEM", OK), seller 12 and the
    // form 030060, then "&Finalizar Cupom". The caller registers TF_ConsClientes.
    void clienteDePassagemAPrazo() {
        enterAte(tela->Cliente1);
        testsupport::quandoAbrirModal<masterdata::TF_ConsClientes>([](masterdata::TF_ConsClientes& c) {
            c.Nome1->setFocus();
            testsupport::typeKeys(c.Nome1, "CLIENTE DE PASSAGEM");
            QTest::mouseClick(c.BTOK, Qt::LeftButton);
        });
        digita(tela->Cliente1, "{F2}");
        ASSERT_EQ(tela->Cliente1->text(), "999999");
        teclas(tela->Cliente1, "{Enter}");
        digita(tela->wwDBLCD_vendedor, "12{Enter}");
        tela->wwDBLCD_formapagto->selectAll();
        digita(tela->wwDBLCD_formapagto, "030060{Enter}");
        QApplication::processEvents();
        teclas(tela->wwDBGrid2, "{Tab}");
        digita(tela->BBtn_fechar2, "{Enter}");
    }
    QStringList bobina() {
        QFile arq(libs->impressora.arquivoBobina());
        if (!arq.open(QIODevice::ReadOnly)) return {};
        QStringList l = QString::fromLatin1(arq.readAll()).split('\n');
        for (QString& s : l)
            if (s.endsWith('\r')) s.chop(1);
        return l;
    }
    // The roll's rows from the last coupon's opening on.
    QStringList ultimoCupom() {
        const QStringList l = bobina();
        qsizetype inicio = 0;
        for (qsizetype i = 0; i < l.size(); ++i)
            if (l[i].contains(QLatin1String("CUPOM FISCAL"))) inicio = i;
        return l.mid(inicio);
    }
    // A file of the accounting folder \ZGA, as written.
    static QByteArray arquivo(const QString& nome) {
        QFile file(win::mapPath("\\ZGA\\" + nome));
        if (!file.open(QIODevice::ReadOnly)) return "(não existe)";
        return file.readAll();
    }
    static QString texto(const QStringList& l) { return l.join('\n'); }
    static QString dinheiro(double v) { return rtl::FormatFloat(QStringLiteral("###,##0.00"), v); }
    // The row of the roll that starts with `inicio` and ends with `valor` (blanks between).
    static bool temLinha(const QStringList& rolo, const QString& inicio, const QString& valor) {
        for (const QString& l : rolo)
            if (l.startsWith(inicio) && l.trimmed().endsWith(QLatin1Char(' ') + valor)) return true;
        return false;
    }
};

} // namespace balcaoedicaotest
