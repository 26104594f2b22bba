#pragma once
// The Kord edition's sale screen on a new shop's data set to the edition "Kord": opened as the main form's
// nota button opens it, a nota started and typed as a clerk does on it.
#include "editions/notas/EdicoesNota.h"
#include "notas/VendaDevolFixture.h"

namespace kordtest {

class KordFixture : public notastest::VendaDevolFixture {
protected:
    void SetUp() override {
        VendaDevolFixture::SetUp();
        editions::RegistraEdicoesNota();
        ajuste("Versoes", "Kord");
    }
    void TearDown() override {
        fecha(tela);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::UnregisterForm(QStringLiteral("TVenda_devolKord"));
        VendaDevolFixture::TearDown();
    }
    void abreKord() {
        tela = qobject_cast<notas::TVenda_devol*>(
            core::CreateRegisteredForm(QStringLiteral("TVenda_devolKord"), nullptr));
        ASSERT_TRUE(tela);
        tela->Show();
        ASSERT_TRUE(testsupport::showActive(tela));
    }
    void abre(bool kord) {
        if (kord)
            abreKord();
        else
            abreTela();
    }
    // "&Incluir", the date as proposed and the series (the edition has no book field between them).
    void iniciaKord(const QString& serie) {
        clica(tela->RG_Processo->Buttons(0));
        clica(tela->bbtn_incluir);
        ASSERT_EQ(foco(), "MEdit_dtnota");
        teclas("{Enter}");
        ASSERT_EQ(foco(), "MEdit_serie");
        teclas(serie + "{Enter}");
    }
    // A nota started on series 1 for the customer 000001, seller 000001, "5102", at sight, typed down to the
    // observation on "Dados Complementares".
    void notaAteObservacao() {
        iniciaKord("1");
        ASSERT_EQ(foco(), "wwDBLCD_cliente");
        teclas("1{Enter}");
        if (foco() == QLatin1String("DBEdit_nomecli")) teclas("{Enter}");
        teclas("1{Enter}5102{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_formapagto");
        teclas("{Enter}");
        ASSERT_EQ(foco(), "wwDBLCD_CtaCx") << dialogs.texts().join('|').toStdString();
        teclas("{Enter}");
        ASSERT_EQ(foco(), "DBEdit_dtsaida");
        teclas("{Enter}{Enter}1{Enter}{Enter}{Enter}S{Enter}{Enter}{Enter}{Enter}{Enter}");
        ASSERT_EQ(foco(), "DBEdit_obser");
    }
    void quantidade(const QString& produto, const QString& q) {
        teclas(produto + "{Enter}");
        ASSERT_EQ(foco(), "DBEdit_quantidade") << dialogs.texts().join('|').toStdString();
        tela->DBEdit_quantidade->selectAll();
        teclas(q + "{Enter}");
    }
    static QString cab(const char* c) {
        bde::Table t;
        t.SetTableName(QStringLiteral("VENDDEVO.DB"));
        t.Open();
        t.Last();
        return t.FieldByName(QLatin1String(c)).AsString();
    }
};

} // namespace kordtest
