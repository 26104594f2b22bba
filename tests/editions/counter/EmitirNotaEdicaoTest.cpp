// "&Emitir" with "Nota Fiscal" on the family-A counter screen: the coupon's number typed, padded to six, and
// this workstation's coupon of that number (its CONTROLE) handed to the edition's nota screen, never another
// workstation's coupon of the same number.
#include "BalcaoEdicaoFixture.h"

#include "editions/notas/Auto0021Brisca.h"
#include "editions/notas/EdicoesNota.h"

#include <QComboBox>

namespace balcaoedicaotest {

namespace {

class EmitirNotaEdicaoTest : public BalcaoEdicaoFixture {
protected:
    void TearDown() override {
        core::UnregisterForm(QStringLiteral("TVenda_devolBrisca"));
        BalcaoEdicaoFixture::TearDown();
    }
    // The edition's nota screen as a stand-in that keeps what the main form held when it was created.
    void registraTelaDaNota() {
        core::RegisterForm(QStringLiteral("TVenda_devolBrisca"), [this](QWidget* owner) {
            core::TT_Inicial& m = *core::T_Inicial;
            recebido = QStringLiteral("%1 %2 %3").arg(m.CupomParaNota).arg(m.CupomEscolhido).arg(m.CupomControle);
            auto* nota = new vcl::TForm(owner);
            nota->setAttribute(Qt::WA_DeleteOnClose);
            return nota;
        });
    }
    // A coupon row of the workstation `maquina` (the screen's own table would write this one's name).
    static void cupom(int controle, const QString& numero, const QString& maquina) {
        bde::Table vendas;
        vendas.SetDatabaseName(QStringLiteral("KALMIRO1"));
        vendas.SetTableName(QStringLiteral("VENDDEVO.DB"));
        vendas.Open();
        linha(&vendas, {{"CONTROLE", controle},
                        {"NRO_NOTA", numero},
                        {"SER_NOTA", "CF"},
                        {"MAQUINA", maquina},
                        {"TOT_NOTA", 10.0}});
    }
    // "Nota Fiscal" chosen, "&Emitir" clicked and `numero` typed; `aviso`: the box expected after it.
    void emite(const QString& numero, const QString& aviso = {}) {
        dialogs.input(numero, QStringLiteral("Entre com o Número do Cupom para Emitir Nota:"));
        if (!aviso.isEmpty()) dialogs.answer(aviso, vcl::mrOk);
        tela->CBEscolha->setCurrentIndex(0);
        QTest::mouseClick(tela->btnota, Qt::LeftButton);
    }
    QString recebido;
};

// 12 hands 000012 and this workstation's CONTROLE over while another workstation's coupon 000012 exists; a
// number this workstation has no coupon of is refused in words and nothing is set.
TEST_F(EmitirNotaEdicaoTest, CupomDestaEstacaoPeloNumeroDigitado) {
    ajuste("CupomNota", true);
    registraTelaDaNota();
    abre();
    ASSERT_TRUE(tela->btnota->isVisible());
    cupom(500, "000012", "Máquina 02");
    cupom(501, "000012", "Máquina 01");
    emite("12");
    EXPECT_EQ(recebido, "1 000012 501");
    EXPECT_EQ(tela->CBEscolha->currentIndex(), -1);

    recebido.clear();
    core::T_Inicial->CupomParaNota = false;
    emite("13", QStringLiteral("Cupom 000013 não Encontrado !!!"));
    EXPECT_TRUE(recebido.isEmpty());
    EXPECT_FALSE(core::T_Inicial->CupomParaNota);
    EXPECT_EQ(dialogs.pending(), 0);
}

// Without the edition's nota screen the request ends there: the next nota screen opened does not take it.
TEST_F(EmitirNotaEdicaoTest, SemTelaDeNotaOPedidoSeDesfaz) {
    ajuste("CupomNota", true);
    abre();
    cupom(501, "000012", "Máquina 01");
    emite("12");
    EXPECT_FALSE(core::T_Inicial->CupomParaNota);
}

// End to end on the edition's own nota screen: this workstation's coupon becomes a nota of series "M10"
// there, the other workstation's coupon of the number untouched; closing the nota screen brings the
// counter screen back maximised and ends the request.
TEST_F(EmitirNotaEdicaoTest, NotaDaEdicaoTomaOCupomEDevolveOBalcao) {
    editions::RegistraEdicoesNota();
    ajuste("CupomNota", true);
    // The nota screen is a window of the main form's work area: the main form is up, its user logged in.
    const auto login = core::TT_Inicial::Login;
    core::TT_Inicial::Login = [](core::TT_Inicial&) { return true; };
    core::T_Inicial->show();
    core::TT_Inicial::Login = login;
    abre();
    cupom(500, "000012", "Máquina 02");
    cupom(501, "000012", "Máquina 01");
    emite("12");
    ASSERT_TRUE(editions::Venda_devolBrisca);
    QPointer<notas::TVenda_devol> nota = editions::Venda_devolBrisca.data();
    EXPECT_EQ(tela->WindowState(), vcl::wsMinimized);
    EXPECT_EQ(nota->AbaSuperior->ActivePageIndex(), 1);
    bde::Table vendas;
    vendas.SetDatabaseName(QStringLiteral("KALMIRO1"));
    vendas.SetTableName(QStringLiteral("VENDDEVO.DB"));
    vendas.SetIndexFieldNames(QStringLiteral("CONTROLE"));
    vendas.Open();
    QStringList linhas;
    for (vendas.First(); !vendas.Eof(); vendas.Next())
        linhas << QStringList{vendas.FieldByName(QStringLiteral("CONTROLE")).AsString(),
                              vendas.FieldByName(QStringLiteral("SER_NOTA")).AsString(),
                              vendas.FieldByName(QStringLiteral("NRO_NOTA")).AsString(),
                              vendas.FieldByName(QStringLiteral("PEDD_IMP")).AsString()}
                       .join(' ');
    EXPECT_EQ(linhas, (QStringList{"500 CF 000012 ", "501 M10  000012"}));
    nota->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(tela->WindowState(), vcl::wsMaximized);
    EXPECT_FALSE(core::T_Inicial->CupomParaNota);
    if (nota) delete nota.data();
    for (const char* c : {"TVenda_devolKord", "TVenda_devolLirna", "TTela_ImprNotaQuenor", "TTela_ImprNotaKORD",
                          "TTela_ImprNotaBrisca", "TTela_ImprNotaLirna"})
        core::UnregisterForm(QLatin1String(c));
}

} // namespace

} // namespace balcaoedicaotest
