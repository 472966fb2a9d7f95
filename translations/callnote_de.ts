<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>About</name>
    <message>
        <source>Phone messages by office mail</source>
        <translation>Telefonnotizen per Büro-Mail</translation>
    </message>
    <message>
        <source>Made by the Callnote developers</source>
        <translation>Von den Callnote-Entwicklern</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes this box</source>
        <translation>Schließt dieses Fenster</translation>
    </message>
    <message>
        <source>About Callnote</source>
        <translation>Über Callnote</translation>
    </message>
    <message>
        <source>The program&apos;s name, version and makers</source>
        <translation>Name, Version und Hersteller des Programms</translation>
    </message>
</context>
<context>
    <name>AutoDial</name>
    <message>
        <source>Autodial</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>&amp;Use Prefix</source>
        <translation>&amp;Vorwahl</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Nummer:</translation>
    </message>
    <message>
        <source>Pre&amp;fix:</source>
        <translation>Vor&amp;wahl:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Setup &gt;&gt;</source>
        <translation>&amp;Modem &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Save Setup</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>Ansc&amp;hluss:</translation>
    </message>
    <message>
        <source>&amp;Baud:</source>
        <translation>&amp;Baud:</translation>
    </message>
    <message>
        <source>&amp;Dial String:</source>
        <translation>Wählbe&amp;fehl:</translation>
    </message>
    <message>
        <source>&amp;Hangup:</source>
        <translation>Auf&amp;legen:</translation>
    </message>
    <message>
        <source>Phone &amp;app</source>
        <translation>Tel.-A&amp;pp</translation>
    </message>
    <message>
        <source>Dial with the phone app instead of the modem</source>
        <translation>Mit der Telefon-App statt mit dem Modem wählen</translation>
    </message>
    <message>
        <source>Dial with the phone app</source>
        <translation>Mit der Telefon-App wählen</translation>
    </message>
    <message>
        <source>The phone number the modem dials</source>
        <translation>Die Telefonnummer, die das Modem wählt</translation>
    </message>
    <message>
        <source>Digits dialled before the number, such as one for an outside line</source>
        <translation>Ziffern vor der Nummer, etwa eine für die Amtsleitung</translation>
    </message>
    <message>
        <source>Dials the prefix before the number</source>
        <translation>Wählt die Vorwahl vor der Nummer</translation>
    </message>
    <message>
        <source>Dials the number</source>
        <translation>Wählt die Nummer</translation>
    </message>
    <message>
        <source>Closes the dialer without dialling</source>
        <translation>Schließt den Wähler, ohne zu wählen</translation>
    </message>
    <message>
        <source>Shows the modem setup</source>
        <translation>Zeigt die Modemeinrichtung</translation>
    </message>
    <message>
        <source>The serial port the modem is on</source>
        <translation>Die serielle Schnittstelle des Modems</translation>
    </message>
    <message>
        <source>The speed of the serial port</source>
        <translation>Die Geschwindigkeit der seriellen Schnittstelle</translation>
    </message>
    <message>
        <source>The modem command that dials, put before the number</source>
        <translation>Der Modembefehl zum Wählen, vor der Nummer</translation>
    </message>
    <message>
        <source>The modem command that hangs up</source>
        <translation>Der Modembefehl zum Auflegen</translation>
    </message>
    <message>
        <source>Keeps the modem setup for later calls</source>
        <translation>Behält die Modemeinrichtung für spätere Anrufe</translation>
    </message>
    <message>
        <source>Number to dial</source>
        <translation>Zu wählende Nummer</translation>
    </message>
    <message>
        <source>The number and its prefix</source>
        <translation>Die Nummer und ihre Vorwahl</translation>
    </message>
    <message>
        <source>Modem setup</source>
        <translation>Modemeinrichtung</translation>
    </message>
    <message>
        <source>The port, speed and commands for the modem</source>
        <translation>Anschluss, Geschwindigkeit und Befehle des Modems</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>CallControl</name>
    <message>
        <source>Waiting for %1 to answer</source>
        <translation>Warten, bis %1 antwortet</translation>
    </message>
    <message>
        <source>Waiting for %1 to accept the connection</source>
        <translation>Warten, bis %1 die Verbindung annimmt</translation>
    </message>
    <message>
        <source>Waiting for %1 to sign you in: finish the sign-in in your web browser</source>
        <translation>Warten, bis %1 Sie anmeldet: Schließen Sie die Anmeldung im Webbrowser ab</translation>
    </message>
    <message>
        <source>Waiting for %1 to sign you in: on any device, open %2 and enter the code %3</source>
        <translation>Warten, bis %1 Sie anmeldet: Öffnen Sie auf einem beliebigen Gerät %2 und geben Sie den Code %3 ein</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to answer.</source>
        <translation>Abgebrochen beim Warten, bis %1 antwortet.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to accept the connection.</source>
        <translation>Abgebrochen beim Warten, bis %1 die Verbindung annimmt.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to sign you in: finish the sign-in in your web browser.</source>
        <translation>Abgebrochen beim Warten, bis %1 Sie anmeldet: Schließen Sie die Anmeldung im Webbrowser ab.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to sign you in: on any device, open %2 and enter the code %3.</source>
        <translation>Abgebrochen beim Warten, bis %1 Sie anmeldet: Öffnen Sie auf einem beliebigen Gerät %2 und geben Sie den Code %3 ein.</translation>
    </message>
</context>
<context>
    <name>Callers</name>
    <message>
        <source>You must add a new record or quit.</source>
        <translation>Sie müssen einen neuen Eintrag hinzufügen oder beenden.</translation>
    </message>
    <message>
        <source>Browse Callers</source>
        <translation>Anrufer durchsuchen</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Über&amp;nehmen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>F&amp;ind Next</source>
        <translation>Nä&amp;chster</translation>
    </message>
    <message>
        <source>Search String: [NONE]</source>
        <translation>Suchbegriff: [KEINER]</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>Na&amp;me:</translation>
    </message>
    <message>
        <source>C&amp;ompany:</source>
        <translation>&amp;Firma:</translation>
    </message>
    <message>
        <source>P&amp;hone:</source>
        <translation>&amp;Telefon:</translation>
    </message>
    <message>
        <source>Callers</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>The caller&apos;s name</source>
        <translation>Der Name des Anrufers</translation>
    </message>
    <message>
        <source>The caller&apos;s company</source>
        <translation>Die Firma des Anrufers</translation>
    </message>
    <message>
        <source>The caller&apos;s phone number</source>
        <translation>Die Telefonnummer des Anrufers</translation>
    </message>
    <message>
        <source>Starts a new caller</source>
        <translation>Legt einen neuen Anrufer an</translation>
    </message>
    <message>
        <source>Saves the changes to this caller</source>
        <translation>Speichert die Änderungen an diesem Anrufer</translation>
    </message>
    <message>
        <source>Deletes this caller</source>
        <translation>Löscht diesen Anrufer</translation>
    </message>
    <message>
        <source>Throws away the changes to this caller</source>
        <translation>Verwirft die Änderungen an diesem Anrufer</translation>
    </message>
    <message>
        <source>Goes to the previous caller</source>
        <translation>Geht zum vorigen Anrufer</translation>
    </message>
    <message>
        <source>Goes to the next caller</source>
        <translation>Geht zum nächsten Anrufer</translation>
    </message>
    <message>
        <source>Closes the caller browser</source>
        <translation>Schließt die Anruferliste</translation>
    </message>
    <message>
        <source>Looks for a caller by name</source>
        <translation>Sucht einen Anrufer nach Namen</translation>
    </message>
    <message>
        <source>Looks for the next caller with the same name</source>
        <translation>Sucht den nächsten Anrufer mit demselben Namen</translation>
    </message>
    <message>
        <source>File is Empty</source>
        <translation>Datei ist leer</translation>
    </message>
    <message>
        <source>There is already a caller with this name.</source>
        <translation>Es gibt bereits einen Anrufer mit diesem Namen.</translation>
    </message>
    <message>
        <source>Enter another name or cancel.</source>
        <translation>Geben Sie einen anderen Namen ein oder brechen Sie ab.</translation>
    </message>
    <message>
        <source>Data Access Error</source>
        <translation>Fehler beim Datenzugriff</translation>
    </message>
    <message>
        <source>File is empty</source>
        <translation>Datei ist leer</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this record?</source>
        <translation>Möchten Sie diesen Eintrag wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Eintrag löschen</translation>
    </message>
    <message>
        <source>No record is selected.</source>
        <translation>Kein Eintrag ausgewählt.</translation>
    </message>
    <message>
        <source>You must add a new record or quit</source>
        <translation>Sie müssen einen neuen Eintrag hinzufügen oder beenden</translation>
    </message>
    <message>
        <source>Enter name (or part of name) to find:</source>
        <translation>Gesuchten Namen (oder Teil des Namens) eingeben:</translation>
    </message>
    <message>
        <source>Find Caller</source>
        <translation>Anrufer suchen</translation>
    </message>
    <message>
        <source>Search String: %1</source>
        <translation>Suchbegriff: %1</translation>
    </message>
    <message>
        <source>No Match</source>
        <translation>Kein Treffer</translation>
    </message>
    <message>
        <source>Error Opening Caller Lookup Table</source>
        <translation>Fehler beim Öffnen der Anrufertabelle</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Datenbankfehler</translation>
    </message>
    <message>
        <source>Err Opening Caller Database.</source>
        <translation>Fehler beim Öffnen der Anruferdatenbank.</translation>
    </message>
    <message>
        <source>Error Adding Caller to Database.</source>
        <translation>Fehler beim Hinzufügen des Anrufers zur Datenbank.</translation>
    </message>
    <message>
        <source>Error Saving Changes to Caller.</source>
        <translation>Fehler beim Speichern der Änderungen am Anrufer.</translation>
    </message>
    <message>
        <source>Caller Lookup cannot be enabled because the file %1 is missing</source>
        <translation>Die Anrufersuche kann nicht eingeschaltet werden, weil die Datei %1 fehlt</translation>
    </message>
    <message>
        <source>Caller Lookup is not enabled.  Select &apos;Caller Lookup Options&apos; from the Options Menu to enable Caller Lookup.</source>
        <translation>Die Anrufersuche ist nicht eingeschaltet.  Wählen Sie „Anrufersuche...“ im Menü Optionen, um die Anrufersuche einzuschalten.</translation>
    </message>
</context>
<context>
    <name>Desk</name>
    <message>
        <source>Invalid Message ID</source>
        <translation>Ungültige Nachrichtenkennung</translation>
    </message>
    <message>
        <source>The selected phone message is invalid.</source>
        <translation>Die ausgewählte Telefonnotiz ist ungültig.</translation>
    </message>
    <message>
        <source>%1 phone message(s) could not be marked read.  Error No.</source>
        <translation>%1 Telefonnotiz(en) konnten nicht als gelesen markiert werden.  Fehler Nr.</translation>
    </message>
    <message>
        <source>Error Saving Message.  Error No. </source>
        <translation>Fehler beim Speichern der Nachricht.  Fehler Nr. </translation>
    </message>
    <message>
        <source>There was an error saving this message.  Error #</source>
        <translation>Beim Speichern dieser Nachricht ist ein Fehler aufgetreten.  Fehler Nr.</translation>
    </message>
    <message>
        <source>Select a message to delete</source>
        <translation>Wählen Sie die zu löschende Nachricht aus</translation>
    </message>
    <message>
        <source>Are You Sure You Want To Delete This Message?</source>
        <translation>Möchten Sie diese Nachricht wirklich löschen?</translation>
    </message>
    <message>
        <source>Delete Message</source>
        <translation>Nachricht löschen</translation>
    </message>
    <message>
        <source>Error Deleting Message.  Error No. </source>
        <translation>Fehler beim Löschen der Nachricht.  Fehler Nr. </translation>
    </message>
    <message>
        <source>Invalid Mail Recipient.  Try Again?</source>
        <translation>Ungültiger Empfänger.  Erneut versuchen?</translation>
    </message>
    <message>
        <source>Invalid Recipient</source>
        <translation>Ungültiger Empfänger</translation>
    </message>
    <message>
        <source>You must enter the name of the person to send this message to.</source>
        <translation>Geben Sie den Namen der Person ein, an die diese Nachricht gehen soll.</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Ungültiger Name</translation>
    </message>
    <message>
        <source>There was an error sending this message.  Error </source>
        <translation>Beim Senden dieser Nachricht ist ein Fehler aufgetreten.  Fehler </translation>
    </message>
    <message>
        <source>A phone message can go to at most 10 names.</source>
        <translation>Eine Telefonnotiz kann an höchstens 10 Namen gehen.</translation>
    </message>
    <message>
        <source>Error logging in to Mail session.  Error #</source>
        <translation>Fehler bei der Anmeldung an der Mail-Sitzung.  Fehler Nr.</translation>
    </message>
    <message>
        <source>Are you sure you need to re-login to the mail server?

You should do so only if your connection to the mail server has been lost.</source>
        <translation>Möchten Sie sich wirklich erneut am Mailserver anmelden?

Das ist nur nötig, wenn die Verbindung zum Mailserver verloren gegangen ist.</translation>
    </message>
    <message>
        <source>Login Has Failed.</source>
        <translation>Die Anmeldung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Error Reading Phone Messages.  Error No.</source>
        <translation>Fehler beim Lesen der Telefonnotizen.  Fehler Nr.</translation>
    </message>
    <message>
        <source>Error Sending Message.   Error Occurred While</source>
        <translation>Fehler beim Senden der Nachricht.   Fehler aufgetreten beim</translation>
    </message>
    <message>
        <source> Checking For Recipient.   </source>
        <translation> Prüfen des Empfängers.   </translation>
    </message>
    <message>
        <source> Checking Time And Date Stamp.  </source>
        <translation> Prüfen von Datum und Uhrzeit.  </translation>
    </message>
    <message>
        <source> Building Recipient Structure.  </source>
        <translation> Aufbauen der Empfängerliste.  </translation>
    </message>
    <message>
        <source> Setting Up the TO: List.  </source>
        <translation> Einrichten der An-Liste.  </translation>
    </message>
    <message>
        <source> Getting Text of Message.  </source>
        <translation> Lesen des Nachrichtentexts.  </translation>
    </message>
    <message>
        <source> Setting the Mail Message Fields.  </source>
        <translation> Setzen der Felder der Mail.  </translation>
    </message>
    <message>
        <source>  Calling MAPISendMail.  </source>
        <translation>  Aufrufen von MAPISendMail.  </translation>
    </message>
    <message>
        <source>A phone message can go to at most 10 names; the To field holds %1.</source>
        <translation>Eine Telefonnotiz kann an höchstens 10 Namen gehen; das Feld „An“ enthält %1.</translation>
    </message>
</context>
<context>
    <name>GetDir</name>
    <message>
        <source>Select Directory</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Wählen Sie einen Ordner</translation>
    </message>
    <message>
        <source>Dri&amp;ves:</source>
        <translation>&amp;Laufwerke:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Create &amp;Directory</source>
        <translation>&amp;Neuer Ordner</translation>
    </message>
    <message>
        <source>The folders on the way to the selection and inside it</source>
        <translation>Die Ordner auf dem Weg zur Auswahl und darin</translation>
    </message>
    <message>
        <source>The files in the selected folder</source>
        <translation>Die Dateien im ausgewählten Ordner</translation>
    </message>
    <message>
        <source>The drive or mounted volume to look in</source>
        <translation>Das Laufwerk oder eingebundene Volume, in dem gesucht wird</translation>
    </message>
    <message>
        <source>Opens the highlighted folder, or picks the one shown</source>
        <translation>Öffnet den markierten Ordner oder wählt den angezeigten</translation>
    </message>
    <message>
        <source>Closes without picking a folder</source>
        <translation>Schließt, ohne einen Ordner zu wählen</translation>
    </message>
    <message>
        <source>Makes a new folder inside the selection</source>
        <translation>Legt einen neuen Ordner in der Auswahl an</translation>
    </message>
    <message>
        <source>SELECTION:</source>
        <translation>AUSWAHL:</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>GetDir2</name>
    <message>
        <source>Create Directory</source>
        <translation>Ordner anlegen</translation>
    </message>
    <message>
        <source>Current Directory:</source>
        <translation>Aktueller Ordner:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>The name of the new folder</source>
        <translation>Der Name des neuen Ordners</translation>
    </message>
    <message>
        <source>Makes the folder</source>
        <translation>Legt den Ordner an</translation>
    </message>
    <message>
        <source>Closes without making a folder</source>
        <translation>Schließt, ohne einen Ordner anzulegen</translation>
    </message>
    <message>
        <source>Directory Cannot Contain Embedded Spaces</source>
        <translation>Der Ordnername darf keine Leerzeichen enthalten</translation>
    </message>
    <message>
        <source>Create Directory Error</source>
        <translation>Fehler beim Anlegen des Ordners</translation>
    </message>
    <message>
        <source>Unable to Create Directory</source>
        <translation>Der Ordner kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>History</name>
    <message>
        <source>Call History</source>
        <translation>Anrufverlauf</translation>
    </message>
    <message>
        <source>Calls from %1</source>
        <translation>Anrufe von %1</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Anrufe</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Reports...</source>
        <translation>&amp;Berichte...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Shows only the calls whose caller, company, phone or note holds this</source>
        <translation>Zeigt nur die Anrufe, deren Anrufer, Firma, Telefon oder Notiz dies enthält</translation>
    </message>
    <message>
        <source>The phone messages sent and received</source>
        <translation>Die gesendeten und empfangenen Telefonnotizen</translation>
    </message>
    <message>
        <source>Shows the selected phone message</source>
        <translation>Zeigt die ausgewählte Telefonnotiz</translation>
    </message>
    <message>
        <source>Opens charts of the calls</source>
        <translation>Öffnet Diagramme der Anrufe</translation>
    </message>
    <message>
        <source>Closes the call history</source>
        <translation>Schließt den Anrufverlauf</translation>
    </message>
    <message>
        <source>1 call</source>
        <translation>1 Anruf</translation>
    </message>
    <message>
        <source>%1 calls</source>
        <translation>%1 Anrufe</translation>
    </message>
    <message>
        <source>More than %1 calls</source>
        <translation>Mehr als %1 Anrufe</translation>
    </message>
    <message>
        <source>&amp;Phone Messages</source>
        <translation>&amp;Telefonnotizen</translation>
    </message>
    <message>
        <source>Calls that rang</source>
        <translation>Eingegangene Anrufe</translation>
    </message>
    <message>
        <source>Every incoming call announced, newest first</source>
        <translation>Jeder gemeldete eingehende Anruf, der neueste zuerst</translation>
    </message>
    <message>
        <source>R&amp;ings</source>
        <translation>Ein&amp;gehende Anrufe</translation>
    </message>
    <message>
        <source>History pages</source>
        <translation>Verlaufsseiten</translation>
    </message>
    <message>
        <source>The phone messages, or the calls that rang</source>
        <translation>Die Telefonnotizen oder die eingegangenen Anrufe</translation>
    </message>
    <message>
        <source>Every incoming call announced</source>
        <translation>Jeder gemeldete eingehende Anruf</translation>
    </message>
    <message>
        <source>1 ring</source>
        <translation>1 Anruf</translation>
    </message>
    <message>
        <source>%1 rings</source>
        <translation>%1 Anrufe</translation>
    </message>
    <message>
        <source>Res&amp;tore</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Brings the selected deleted message back to the pending messages</source>
        <translation>Holt die gewählte gelöschte Nachricht zurück zu den offenen Nachrichten</translation>
    </message>
    <message>
        <source>This message is no longer in the trash and cannot be restored.</source>
        <translation>Diese Nachricht ist nicht mehr im Papierkorb und kann nicht wiederhergestellt werden.</translation>
    </message>
    <message>
        <source>Error Restoring Message.  Error No. %1</source>
        <translation>Fehler beim Wiederherstellen der Nachricht.  Fehler Nr. %1</translation>
    </message>
</context>
<context>
    <name>HistoryMessageView</name>
    <message>
        <source>Sent Phone Message</source>
        <translation>Gesendete Telefonnotiz</translation>
    </message>
    <message>
        <source>Received Phone Message</source>
        <translation>Empfangene Telefonnotiz</translation>
    </message>
    <message>
        <source>Urgent Message</source>
        <translation>Dringende Nachricht</translation>
    </message>
    <message>
        <source>While You Were Out</source>
        <translation>Während Sie weg waren</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Datum/Zeit</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Of</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Date of the call</source>
        <translation>Datum des Anrufs</translation>
    </message>
    <message>
        <source>Time of the call</source>
        <translation>Uhrzeit des Anrufs</translation>
    </message>
    <message>
        <source>Who the message was for</source>
        <translation>Für wen die Nachricht war</translation>
    </message>
    <message>
        <source>Who called</source>
        <translation>Wer angerufen hat</translation>
    </message>
    <message>
        <source>The caller&apos;s company</source>
        <translation>Die Firma des Anrufers</translation>
    </message>
    <message>
        <source>The caller&apos;s phone number</source>
        <translation>Die Telefonnummer des Anrufers</translation>
    </message>
    <message>
        <source>Follow-Up</source>
        <translation>Erledigung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>What the caller said</source>
        <translation>Was der Anrufer gesagt hat</translation>
    </message>
    <message>
        <source>By %1</source>
        <translation>Von %1</translation>
    </message>
    <message>
        <source>deleted %1</source>
        <translation>gelöscht %1</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>Schließt die Nachricht</translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <source>Sent</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Gelöscht</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Follow-up</source>
        <translation>Erledigung</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The call history in %1 cannot be used (%2). Phone messages still work, but calls are not recorded in the history until the file can be used.</source>
        <translation>Der Anrufverlauf in %1 kann nicht verwendet werden (%2). Telefonnotizen funktionieren weiterhin, Anrufe werden aber erst wieder im Verlauf erfasst, wenn die Datei verwendet werden kann.</translation>
    </message>
    <message>
        <source>Call History</source>
        <translation>Anrufverlauf</translation>
    </message>
</context>
<context>
    <name>ImapError</name>
    <message>
        <source>The server %1 does not offer STARTTLS.</source>
        <translation>Der Server %1 bietet kein STARTTLS an.</translation>
    </message>
    <message>
        <source>Cannot connect to %1: %2</source>
        <translation>Keine Verbindung zu %1 möglich: %2</translation>
    </message>
    <message>
        <source>No secure connection to %1: %2</source>
        <translation>Keine sichere Verbindung zu %1: %2</translation>
    </message>
    <message>
        <source>The server %1 does not allow logging in here.</source>
        <translation>Der Server %1 lässt hier keine Anmeldung zu.</translation>
    </message>
    <message>
        <source>The server did not accept the user name or password: %1</source>
        <translation>Der Server hat den Benutzernamen oder das Kennwort nicht angenommen: %1</translation>
    </message>
    <message>
        <source>The server %1 does not offer signing in with a token (OAuth 2.0).</source>
        <translation>Der Server %1 bietet keine Anmeldung mit Token (OAuth 2.0) an.</translation>
    </message>
    <message>
        <source>The server sent a response nested too deeply.</source>
        <translation>Der Server hat eine zu tief verschachtelte Antwort gesendet.</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: its names do not include the host name %2.</source>
        <translation>Das Zertifikat von %1 wurde abgelehnt: Seine Namen enthalten den Hostnamen %2 nicht.</translation>
    </message>
    <message>
        <source>The server refused %1: %2</source>
        <translation>Der Server hat %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>The connection to %1 is closed</source>
        <translation>Die Verbindung zu %1 ist geschlossen</translation>
    </message>
    <message>
        <source>The connection to %1 is closed: %2</source>
        <translation>Die Verbindung zu %1 ist geschlossen: %2</translation>
    </message>
    <message>
        <source>The connection to %1 was lost</source>
        <translation>Die Verbindung zu %1 ist abgebrochen</translation>
    </message>
    <message>
        <source>The connection to %1 was lost: %2</source>
        <translation>Die Verbindung zu %1 ist abgebrochen: %2</translation>
    </message>
    <message>
        <source>Sending to %1 failed</source>
        <translation>Das Senden an %1 ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>Sending to %1 failed: %2</source>
        <translation>Das Senden an %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Cannot connect to %1</source>
        <translation>Keine Verbindung zu %1 möglich</translation>
    </message>
    <message>
        <source>%1 did not accept the connection within %2 seconds.</source>
        <translation>%1 hat die Verbindung nicht innerhalb von %2 Sekunden angenommen.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the secure connection).</source>
        <translation>%1 hat nicht innerhalb von %2 Sekunden geantwortet (beim Warten auf die sichere Verbindung).</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the greeting).</source>
        <translation>%1 hat nicht innerhalb von %2 Sekunden geantwortet (beim Warten auf die Begrüßung).</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the reply to %3).</source>
        <translation>%1 hat nicht innerhalb von %2 Sekunden geantwortet (beim Warten auf die Antwort auf %3).</translation>
    </message>
    <message>
        <source>The server sent more responses to one command than %1 bytes, which is not accepted.</source>
        <translation>Der Server hat auf einen Befehl mehr als %1 Byte an Antworten gesendet; das wird nicht angenommen.</translation>
    </message>
    <message>
        <source>The server %1 closed the connection: %2</source>
        <translation>Der Server %1 hat die Verbindung beendet: %2</translation>
    </message>
    <message>
        <source>The server %1 turned the connection away: %2</source>
        <translation>Der Server %1 hat die Verbindung abgewiesen: %2</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: %2.</source>
        <translation>Das Zertifikat von %1 wurde abgelehnt: %2.</translation>
    </message>
    <message>
        <source>The server refused AUTHENTICATE PLAIN.</source>
        <translation>Der Server hat AUTHENTICATE PLAIN abgelehnt.</translation>
    </message>
    <message>
        <source>The server %1 refused AUTHENTICATE %2.</source>
        <translation>Der Server %1 hat AUTHENTICATE %2 abgelehnt.</translation>
    </message>
    <message>
        <source>The server %1 did not accept the sign-in: %2</source>
        <translation>Der Server %1 hat die Anmeldung nicht angenommen: %2</translation>
    </message>
    <message>
        <source>The server %1 did not accept the sign-in (%2): %3</source>
        <translation>Der Server %1 hat die Anmeldung nicht angenommen (%2): %3</translation>
    </message>
    <message>
        <source>The server %1 cannot remove single messages (no UIDPLUS).</source>
        <translation>Der Server %1 kann keine einzelnen Nachrichten entfernen (kein UIDPLUS).</translation>
    </message>
    <message>
        <source>The server %1 cannot move single messages (no MOVE, no UIDPLUS).</source>
        <translation>Der Server %1 kann keine einzelnen Nachrichten verschieben (kein MOVE, kein UIDPLUS).</translation>
    </message>
    <message>
        <source>No client id for the sign-in is set up: the office&apos;s client id goes into Options &gt; Mail Service... (OAuthClientId in the mail profile).</source>
        <translation>Für die Anmeldung ist keine Client-ID eingerichtet: Die Client-ID des Büros gehört in Optionen &gt; Maildienst... (OAuthClientId im Mailprofil).</translation>
    </message>
    <message>
        <source>Sign in again: the mail server needs a new sign-in.</source>
        <translation>Melden Sie sich erneut an: Der Mailserver braucht eine neue Anmeldung.</translation>
    </message>
    <message>
        <source>The server announced a literal of length &quot;%1&quot;, which is not accepted (at most %2 bytes).</source>
        <translation>Der Server hat ein Literal der Länge „%1“ angekündigt; das wird nicht angenommen (höchstens %2 Byte).</translation>
    </message>
    <message>
        <source>The server sent a response longer than %1 bytes, which is not accepted.</source>
        <translation>Der Server hat eine Antwort mit mehr als %1 Byte gesendet; das wird nicht angenommen.</translation>
    </message>
    <message>
        <source>The server sent a line longer than %1 bytes, which is not accepted.</source>
        <translation>Der Server hat eine Zeile mit mehr als %1 Byte gesendet; das wird nicht angenommen.</translation>
    </message>
    <message>
        <source>The server sent literals of more than %1 bytes in one response, which is not accepted.</source>
        <translation>Der Server hat in einer Antwort Literale mit mehr als %1 Byte gesendet; das wird nicht angenommen.</translation>
    </message>
    <message>
        <source>The server refused to make the folder %1: %2</source>
        <translation>Der Server hat das Anlegen des Ordners %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>No mail server is set up (host and port).</source>
        <translation>Es ist kein Mailserver eingerichtet (Host und Port).</translation>
    </message>
    <message>
        <source>%1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>%1 ist nur über TLS erreichbar: Die Sicherheit „none“ ist nur für die eigene Adresse dieses Computers erlaubt.</translation>
    </message>
    <message>
        <source>The certificate file %1 holds no certificate.</source>
        <translation>Die Zertifikatsdatei %1 enthält kein Zertifikat.</translation>
    </message>
</context>
<context>
    <name>ImapLogonDialog</name>
    <message>
        <source>Log On to Mail Server</source>
        <translation>Am Mailserver anmelden</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Benutzername:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>K&amp;ennwort:</translation>
    </message>
    <message>
        <source>&amp;Remember my password</source>
        <translation>&amp;Kennwort merken</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>&amp;Maildienst...</translation>
    </message>
    <message>
        <source>Chooses the mail service and its servers</source>
        <translation>Wählt den Maildienst und seine Server</translation>
    </message>
    <message>
        <source>The name of the mail server</source>
        <translation>Der Name des Mailservers</translation>
    </message>
    <message>
        <source>Your user name on the mail server</source>
        <translation>Ihr Benutzername auf dem Mailserver</translation>
    </message>
    <message>
        <source>Your password on the mail server</source>
        <translation>Ihr Kennwort auf dem Mailserver</translation>
    </message>
    <message>
        <source>Keeps the password in the desktop&apos;s keyring</source>
        <translation>Bewahrt das Kennwort im Schlüsselbund des Desktops auf</translation>
    </message>
    <message>
        <source>Logs on to the mail server</source>
        <translation>Meldet sich am Mailserver an</translation>
    </message>
    <message>
        <source>Closes without logging on</source>
        <translation>Schließt, ohne sich anzumelden</translation>
    </message>
</context>
<context>
    <name>ImapProfile</name>
    <message>
        <source>The mail profile&apos;s [%1] Security &quot;%2&quot; is none of tls, starttls or none.</source>
        <translation>Im Mailprofil ist [%1] Security „%2“ keiner der Werte tls, starttls oder none.</translation>
    </message>
    <message>
        <source>The mail profile&apos;s [IMAP] Auth &quot;%1&quot; is neither password nor oauth2.</source>
        <translation>Im Mailprofil ist [IMAP] Auth „%1“ weder password noch oauth2.</translation>
    </message>
</context>
<context>
    <name>ImapService</name>
    <message>
        <source>The sign-in cannot be kept: no keyring service is running on this desktop, and the sign-in is never written to a file. Callnote will ask you to sign in again at the next start.</source>
        <translation>Die Anmeldung kann nicht aufbewahrt werden: Auf diesem Desktop läuft kein Schlüsselbunddienst, und die Anmeldung wird nie in eine Datei geschrieben. Callnote fordert Sie beim nächsten Start erneut zur Anmeldung auf.</translation>
    </message>
    <message>
        <source>The password cannot be kept: no keyring service is running on this desktop. Callnote will ask for it again at the next start.</source>
        <translation>Das Kennwort kann nicht aufbewahrt werden: Auf diesem Desktop läuft kein Schlüsselbunddienst. Callnote fragt beim nächsten Start erneut danach.</translation>
    </message>
    <message>
        <source>The message may have been sent: %1 stopped answering after the whole message was handed over. Ask the recipient before sending it again.</source>
        <translation>Die Nachricht wurde vielleicht gesendet: %1 hat nicht mehr geantwortet, nachdem die ganze Nachricht übergeben war. Fragen Sie den Empfänger, bevor Sie sie noch einmal senden.</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>The option to launch Callnote when phone messages are opened in Mail could not be changed.</source>
        <translation>Die Option, Callnote beim Öffnen von Telefonnotizen in Mail zu starten, konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>You have changed the option to launch Callnote when phone messages are opened in Mail.  If Mail is currently running, this change will not take effect until Mail is re-started.</source>
        <translation>Sie haben die Option geändert, Callnote beim Öffnen von Telefonnotizen in Mail zu starten. Wenn Mail gerade läuft, wird die Änderung erst nach einem Neustart von Mail wirksam.</translation>
    </message>
</context>
<context>
    <name>LdapDirectory</name>
    <message>
        <source>The directory %1 cannot be reached: %2</source>
        <translation>Das Verzeichnis %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The certificate of the directory %1 was refused: it does not name the host %2.</source>
        <translation>Das Zertifikat des Verzeichnisses %1 wurde abgelehnt: Es nennt den Host %2 nicht.</translation>
    </message>
    <message>
        <source>The certificate of the directory %1 was refused: it is not trusted here (%2).</source>
        <translation>Das Zertifikat des Verzeichnisses %1 wurde abgelehnt: Ihm wird hier nicht vertraut (%2).</translation>
    </message>
    <message>
        <source>The directory server is not named in the mail profile.</source>
        <translation>Der Verzeichnisserver ist im Mailprofil nicht angegeben.</translation>
    </message>
    <message>
        <source>The directory %1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>Das Verzeichnis %1 ist nur über TLS erreichbar: Die Sicherheit „none“ ist nur für die eigene Adresse dieses Computers erlaubt.</translation>
    </message>
    <message>
        <source>No password for the directory logon name %1 is kept in the keyring: give it in Options › Mail Service.</source>
        <translation>Für den Verzeichnis-Anmeldenamen %1 ist kein Kennwort im Schlüsselbund hinterlegt: Geben Sie es unter Optionen › Maildienst an.</translation>
    </message>
    <message>
        <source>The directory %1 cannot be used: %2</source>
        <translation>Das Verzeichnis %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <source>The certificate file %1 for the directory %2 cannot be read.</source>
        <translation>Die Zertifikatsdatei %1 für das Verzeichnis %2 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No secure connection to the directory %1 can be set up: %2 %3</source>
        <translation>Keine sichere Verbindung zum Verzeichnis %1 einrichtbar: %2 %3</translation>
    </message>
    <message>
        <source>No secure connection to the directory %1: %2</source>
        <translation>Keine sichere Verbindung zum Verzeichnis %1: %2</translation>
    </message>
    <message>
        <source>The directory %1 did not accept the user name or password.</source>
        <translation>Das Verzeichnis %1 hat den Benutzernamen oder das Kennwort nicht angenommen.</translation>
    </message>
    <message>
        <source>The directory %1 refused the logon: %2</source>
        <translation>Das Verzeichnis %1 hat die Anmeldung abgelehnt: %2</translation>
    </message>
    <message>
        <source>The directory %1 did not list its people: %2</source>
        <translation>Das Verzeichnis %1 hat seine Personen nicht aufgelistet: %2</translation>
    </message>
</context>
<context>
    <name>Logs</name>
    <message>
        <source>Error Opening Message Log File.  Message Not Logged.</source>
        <translation>Fehler beim Öffnen der Protokolldatei.  Nachricht nicht protokolliert.</translation>
    </message>
    <message>
        <source>Error Writing Message to Message Log File.  Message Not Logged.</source>
        <translation>Fehler beim Schreiben in die Protokolldatei.  Nachricht nicht protokolliert.</translation>
    </message>
</context>
<context>
    <name>MailService</name>
    <message>
        <source>A &amp;mailroom folder</source>
        <translation>Ein &amp;Poststellen-Ordner</translation>
    </message>
    <message>
        <source>The &amp;office&apos;s mail server</source>
        <translation>Der &amp;Mailserver des Büros</translation>
    </message>
    <message>
        <source>None (this computer only)</source>
        <translation>Keine (nur dieser Computer)</translation>
    </message>
    <message>
        <source>%1 port</source>
        <translation>Port für %1</translation>
    </message>
    <message>
        <source>%1 security</source>
        <translation>Sicherheit für %1</translation>
    </message>
    <message>
        <source>Mail Service</source>
        <translation>Maildienst</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>Testergebnis</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Testen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>Your mailbo&amp;x:</source>
        <translation>&amp;Ihr Postfach:</translation>
    </message>
    <message>
        <source>Mailroom Folder</source>
        <translation>Poststellen-Ordner</translation>
    </message>
    <message>
        <source>Sign-in kind</source>
        <translation>Anmeldeart</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Kennwort</translation>
    </message>
    <message>
        <source>The office&apos;s identity provider (OAuth 2.0)</source>
        <translation>Identitätsanbieter des Büros (OAuth 2.0)</translation>
    </message>
    <message>
        <source>as the office registered Callnote</source>
        <translation>wie das Büro Callnote registriert hat</translation>
    </message>
    <message>
        <source>none: the system&apos;s certificates only</source>
        <translation>keine: nur die Zertifikate des Systems</translation>
    </message>
    <message>
        <source>The office&apos;s own certificate file (PEM), trusted besides the system&apos;s</source>
        <translation>Die eigene Zertifikatsdatei des Büros (PEM), der neben denen des Systems vertraut wird</translation>
    </message>
    <message>
        <source>Browse for the certificate file</source>
        <translation>Zertifikatsdatei suchen</translation>
    </message>
    <message>
        <source>none: the address book file</source>
        <translation>keiner: die Adressbuchdatei</translation>
    </message>
    <message>
        <source>none: anonymous</source>
        <translation>keiner: anonym</translation>
    </message>
    <message>
        <source>OK keeps it in the keyring, never in a file.</source>
        <translation>OK bewahrt es im Schlüsselbund auf, nie in einer Datei.</translation>
    </message>
    <message>
        <source>Used for the test only: the logon asks for it, and the keyring keeps it when you tick Remember there.</source>
        <translation>Nur für den Test: Die Anmeldung fragt danach, und der Schlüsselbund bewahrt es auf, wenn Sie dort „Merken“ ankreuzen.</translation>
    </message>
    <message>
        <source>&amp;IMAP server:</source>
        <translation>&amp;IMAP-Server:</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>Po&amp;rt:</translation>
    </message>
    <message>
        <source>S&amp;ecurity:</source>
        <translation>Sic&amp;herheit:</translation>
    </message>
    <message>
        <source>IMAP &amp;user:</source>
        <translation>IMAP-Be&amp;nutzer:</translation>
    </message>
    <message>
        <source>IMAP fol&amp;der:</source>
        <translation>IM&amp;AP-Ordner:</translation>
    </message>
    <message>
        <source>&amp;SMTP server:</source>
        <translation>SMTP-S&amp;erver:</translation>
    </message>
    <message>
        <source>Po&amp;rt:</source>
        <translation>P&amp;ort:</translation>
    </message>
    <message>
        <source>Securit&amp;y:</source>
        <translation>Si&amp;cherheit:</translation>
    </message>
    <message>
        <source>SMTP user &amp;name:</source>
        <translation>SMTP-Ben&amp;utzername:</translation>
    </message>
    <message>
        <source>Sign-in &amp;kind:</source>
        <translation>Anme&amp;ldeart:</translation>
    </message>
    <message>
        <source>Identity provider:</source>
        <translation>Identitätsanbieter:</translation>
    </message>
    <message>
        <source>Client id:</source>
        <translation>Client-ID:</translation>
    </message>
    <message>
        <source>Office&apos;s certi&amp;ficate file:</source>
        <translation>Zertifikatsdatei des B&amp;üros:</translation>
    </message>
    <message>
        <source>&amp;Address book file:</source>
        <translation>Adress&amp;buchdatei:</translation>
    </message>
    <message>
        <source>Directory ser&amp;ver:</source>
        <translation>Ver&amp;zeichnisserver:</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Verzeichnis</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Se&amp;curity:</source>
        <translation>&amp;Sicherheit:</translation>
    </message>
    <message>
        <source>Directory &amp;base:</source>
        <translation>&amp;Verzeichnisbasis:</translation>
    </message>
    <message>
        <source>Directory &amp;logon name:</source>
        <translation>Benutzerkennun&amp;g im Verzeichnis:</translation>
    </message>
    <message>
        <source>Directory lo&amp;gon password:</source>
        <translation>Kennwort &amp;für das Verzeichnis:</translation>
    </message>
    <message>
        <source>Password for t&amp;he test:</source>
        <translation>&amp;Kennwort für den Test:</translation>
    </message>
    <message>
        <source>Office&apos;s Certificate File</source>
        <translation>Zertifikatsdatei des Büros</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer)</source>
        <translation>Zertifikate (*.pem *.crt *.cer)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>kept in the keyring</source>
        <translation>im Schlüsselbund aufbewahrt</translation>
    </message>
    <message>
        <source>Testing</source>
        <translation>Test läuft</translation>
    </message>
    <message>
        <source>Everything worked.
</source>
        <translation>Alles hat funktioniert.
</translation>
    </message>
    <message>
        <source>Not everything worked.
</source>
        <translation>Nicht alles hat funktioniert.
</translation>
    </message>
    <message>
        <source>Microsoft tenant</source>
        <translation>Microsoft-Mandant</translation>
    </message>
    <message>
        <source>organizations: any work or school account</source>
        <translation>organizations: jedes Geschäfts- oder Schulkonto</translation>
    </message>
    <message>
        <source>The office&apos;s directory: its domain (contoso.onmicrosoft.com) or its id</source>
        <translation>Das Verzeichnis des Büros: seine Domäne (contoso.onmicrosoft.com) oder seine ID</translation>
    </message>
    <message>
        <source>Microsoft tenant:</source>
        <translation>Microsoft-Mandant:</translation>
    </message>
</context>
<context>
    <name>MailServiceSetup</name>
    <message>
        <source>No mailroom folder is given.</source>
        <translation>Es ist kein Poststellen-Ordner angegeben.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a mailbox name.</source>
        <translation>„%1“ kann kein Postfachname sein.</translation>
    </message>
    <message>
        <source>%1 is no mailroom yet; OK makes one there, with your mailbox.</source>
        <translation>%1 ist noch keine Poststelle; OK legt dort eine an, mit Ihrem Postfach.</translation>
    </message>
    <message>
        <source>%1 is not a mailroom, and it holds other files.</source>
        <translation>%1 ist keine Poststelle und enthält andere Dateien.</translation>
    </message>
    <message>
        <source>%1 is a mailroom.</source>
        <translation>%1 ist eine Poststelle.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is in it.</source>
        <translation>Ihr Postfach „%1“ ist darin.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is not in it yet; OK adds it.</source>
        <translation>Ihr Postfach „%1“ ist noch nicht darin; OK fügt es hinzu.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is not in it, and you may not add it: ask whoever looks after the mailroom to add it (callnote-mailroom add).</source>
        <translation>Ihr Postfach „%1“ ist nicht darin, und Sie dürfen es nicht hinzufügen: Bitten Sie die Person, die die Poststelle betreut, es hinzuzufügen (callnote-mailroom add).</translation>
    </message>
    <message>
        <source>Sign-in: no client id is given; your administrator registers Callnote and gives it.</source>
        <translation>Anmeldung: Es ist keine Client-ID angegeben; Ihr Administrator registriert Callnote und teilt sie Ihnen mit.</translation>
    </message>
    <message>
        <source>Sign-in: with %1, in the web browser at logon.</source>
        <translation>Anmeldung: bei %1, beim Anmelden im Webbrowser.</translation>
    </message>
    <message>
        <source>Sign-in: %1 answers, in the web browser at logon.</source>
        <translation>Anmeldung: %1 antwortet, beim Anmelden im Webbrowser.</translation>
    </message>
    <message>
        <source>Sign-in: %1</source>
        <translation>Anmeldung: %1</translation>
    </message>
    <message>
        <source>IMAP: %1 takes the sign-in.</source>
        <translation>IMAP: %1 nimmt die Anmeldung an.</translation>
    </message>
    <message>
        <source>IMAP: %1 does not offer signing in with a token.</source>
        <translation>IMAP: %1 bietet keine Anmeldung mit Token an.</translation>
    </message>
    <message>
        <source>The test was cancelled.</source>
        <translation>Der Test wurde abgebrochen.</translation>
    </message>
    <message>
        <source>IMAP: cannot reach %1. %2</source>
        <translation>IMAP: %1 ist nicht erreichbar. %2</translation>
    </message>
    <message>
        <source>SMTP: cannot reach %1. %2</source>
        <translation>SMTP: %1 ist nicht erreichbar. %2</translation>
    </message>
    <message>
        <source>SMTP: %1 takes the sign-in.</source>
        <translation>SMTP: %1 nimmt die Anmeldung an.</translation>
    </message>
    <message>
        <source>SMTP: %1 does not offer signing in with a token.</source>
        <translation>SMTP: %1 bietet keine Anmeldung mit Token an.</translation>
    </message>
    <message>
        <source>IMAP: logged on to %1 as %2.</source>
        <translation>IMAP: bei %1 als %2 angemeldet.</translation>
    </message>
    <message>
        <source>IMAP: the folder %1 is there.</source>
        <translation>IMAP: Der Ordner %1 ist vorhanden.</translation>
    </message>
    <message>
        <source>IMAP: cannot reach %1.</source>
        <translation>IMAP: %1 ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>IMAP: no answer from %1.</source>
        <translation>IMAP: keine Antwort von %1.</translation>
    </message>
    <message>
        <source>IMAP: no secure connection to %1.</source>
        <translation>IMAP: keine sichere Verbindung zu %1.</translation>
    </message>
    <message>
        <source>IMAP: %1 did not accept the user name or password.</source>
        <translation>IMAP: %1 hat den Benutzernamen oder das Kennwort nicht angenommen.</translation>
    </message>
    <message>
        <source>IMAP: %1 refused.</source>
        <translation>IMAP: %1 hat abgelehnt.</translation>
    </message>
    <message>
        <source>SMTP: logged on to %1 as %2.</source>
        <translation>SMTP: bei %1 als %2 angemeldet.</translation>
    </message>
    <message>
        <source>SMTP: %1</source>
        <translation>SMTP: %1</translation>
    </message>
    <message>
        <source>Address book: %1 cannot be read.</source>
        <translation>Adressbuch: %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Directory: %1</source>
        <translation>Verzeichnis: %1</translation>
    </message>
    <message>
        <source>the mailroom in %1, as the mailbox &quot;%2&quot;</source>
        <translation>die Poststelle in %1 als Postfach „%2“</translation>
    </message>
    <message>
        <source>the office&apos;s mail server %1, as %2</source>
        <translation>den Mailserver des Büros %1 als %2</translation>
    </message>
    <message>
        <source>the mailroom</source>
        <translation>die Poststelle</translation>
    </message>
    <message>
        <source>the mail server</source>
        <translation>der Mailserver</translation>
    </message>
    <message>
        <source>the service &quot;%1&quot;</source>
        <translation>den Dienst „%1“</translation>
    </message>
    <message>
        <source>Log on through the new mail service now?

Callnote logs off, logs on through %1, and lists the phone messages kept there.

Cancel keeps the present session; the new service is used from the next Re-Login to Mail Server or start.</source>
        <translation>Jetzt über den neuen Maildienst anmelden?

Callnote meldet sich ab, meldet sich über %1 an und listet die dort aufbewahrten Telefonnotizen auf.

Abbrechen behält die laufende Sitzung bei; der neue Dienst wird ab dem nächsten „Erneut am Mailserver anmelden“ oder Start verwendet.</translation>
    </message>
    <message>
        <source>This program cannot use the mail service &quot;%1&quot;.</source>
        <translation>Dieses Programm kann den Maildienst „%1“ nicht verwenden.</translation>
    </message>
    <message>
        <source>The directory password cannot be kept: no keyring service is running on this computer, and the password is never written to a file. The directory cannot be read with that logon name until a keyring keeps it.</source>
        <translation>Das Verzeichniskennwort kann nicht aufbewahrt werden: Auf diesem Computer läuft kein Schlüsselbunddienst, und das Kennwort wird nie in eine Datei geschrieben. Das Verzeichnis kann mit dieser Benutzerkennung erst gelesen werden, wenn ein Schlüsselbund das Kennwort aufbewahrt.</translation>
    </message>
    <message>
        <source>The mail profile %1 cannot be written; nothing was changed.</source>
        <translation>Das Mailprofil %1 kann nicht geschrieben werden; es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>This program cannot use the mail service &quot;%1&quot;; nothing was changed.</source>
        <translation>Dieses Programm kann den Maildienst „%1“ nicht verwenden; es wurde nichts geändert.</translation>
    </message>
    <message numerus="yes">
        <source>Address book: %n people.</source>
        <translation>
            <numerusform>Adressbuch: %n Person.</numerusform>
            <numerusform>Adressbuch: %n Personen.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Directory: %1 lists %n people.</source>
        <translation>
            <numerusform>Verzeichnis: %1 führt %n Person.</numerusform>
            <numerusform>Verzeichnis: %1 führt %n Personen.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Mailroom</name>
    <message>
        <source>%1 is not a mailroom.</source>
        <translation>%1 ist keine Poststelle.</translation>
    </message>
    <message>
        <source>Cannot lock the address book of %1.</source>
        <translation>Das Adressbuch von %1 kann nicht gesperrt werden.</translation>
    </message>
    <message>
        <source>Cannot write the address book %1: %2</source>
        <translation>Das Adressbuch %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>No folder given.</source>
        <translation>Kein Ordner angegeben.</translation>
    </message>
    <message>
        <source>There is a mailroom in %1 already.</source>
        <translation>In %1 gibt es bereits eine Poststelle.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Der Ordner %1 kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <translation>Der Ordner %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mailbox name: use 1 to 64 letters, digits, &quot;.&quot;, &quot;_&quot; or &quot;-&quot;, not starting with &quot;.&quot; or &quot;-&quot;.</source>
        <translation>„%1“ ist kein Postfachname: Verwenden Sie 1 bis 64 Buchstaben, Ziffern, „.“, „_“ oder „-“, nicht beginnend mit „.“ oder „-“.</translation>
    </message>
    <message>
        <source>The display name must not be empty or hold control characters.</source>
        <translation>Der Anzeigename darf nicht leer sein und keine Steuerzeichen enthalten.</translation>
    </message>
    <message>
        <source>The mailbox &quot;%1&quot; exists already.</source>
        <translation>Das Postfach „%1“ gibt es bereits.</translation>
    </message>
    <message>
        <source>%1 is in the way.</source>
        <translation>%1 ist im Weg.</translation>
    </message>
    <message>
        <source>Cannot make the mailbox %1: %2</source>
        <translation>Das Postfach %1 kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mailbox name.</source>
        <translation>„%1“ ist kein Postfachname.</translation>
    </message>
    <message>
        <source>There is no mailbox &quot;%1&quot; in %2.</source>
        <translation>In %2 gibt es kein Postfach „%1“.</translation>
    </message>
    <message>
        <source>Cannot delete the mail in %1.</source>
        <translation>Die Post in %1 kann nicht gelöscht werden.</translation>
    </message>
</context>
<context>
    <name>MailroomDialogs</name>
    <message>
        <source>Mailroom Logon</source>
        <translation>Anmeldung an der Poststelle</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen...</translation>
    </message>
    <message>
        <source>Mailroom &amp;folder:</source>
        <translation>Po&amp;ststellen-Ordner:</translation>
    </message>
    <message>
        <source>&amp;Mailbox:</source>
        <translation>P&amp;ostfach:</translation>
    </message>
    <message>
        <source>&amp;Create my mailbox: %1 (%2)</source>
        <translation>Mein &amp;Postfach anlegen: %1 (%2)</translation>
    </message>
    <message>
        <source>The shared folder that holds everyone&apos;s mailboxes</source>
        <translation>Der gemeinsame Ordner mit den Postfächern aller</translation>
    </message>
    <message>
        <source>Picks the mailroom folder from a list</source>
        <translation>Wählt den Poststellen-Ordner aus einer Liste</translation>
    </message>
    <message>
        <source>Your mailbox in the mailroom</source>
        <translation>Ihr Postfach in der Poststelle</translation>
    </message>
    <message>
        <source>Makes a mailbox for you in the mailroom</source>
        <translation>Legt ein Postfach für Sie in der Poststelle an</translation>
    </message>
    <message>
        <source>Logs on with this mailbox</source>
        <translation>Meldet sich mit diesem Postfach an</translation>
    </message>
    <message>
        <source>Closes without logging on</source>
        <translation>Schließt, ohne sich anzumelden</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>&amp;Maildienst...</translation>
    </message>
    <message>
        <source>Chooses the mail service and its servers</source>
        <translation>Wählt den Maildienst und seine Server</translation>
    </message>
    <message>
        <source>Mailroom Folder</source>
        <translation>Poststellen-Ordner</translation>
    </message>
    <message>
        <source>Check Names</source>
        <translation>Namen prüfen</translation>
    </message>
    <message>
        <source>More than one person matches &quot;%1&quot;. Choose one:</source>
        <translation>Mehrere Personen passen zu „%1“. Wählen Sie eine:</translation>
    </message>
    <message>
        <source>Matching people</source>
        <translation>Passende Personen</translation>
    </message>
    <message>
        <source>The people whose names match what you typed</source>
        <translation>Die Personen, deren Namen zu Ihrer Eingabe passen</translation>
    </message>
    <message>
        <source>Takes the selected person</source>
        <translation>Übernimmt die gewählte Person</translation>
    </message>
    <message>
        <source>Closes without choosing anyone</source>
        <translation>Schließt, ohne jemanden zu wählen</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Everyone you can send to</source>
        <translation>Alle, an die Sie senden können</translation>
    </message>
    <message>
        <source>&amp;To -&gt;</source>
        <translation>&amp;An -&gt;</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Entfernen</translation>
    </message>
    <message>
        <source>Adds the selected people to the recipients</source>
        <translation>Fügt die gewählten Personen den Empfängern hinzu</translation>
    </message>
    <message>
        <source>Takes the selected people off the recipients</source>
        <translation>Nimmt die gewählten Personen aus den Empfängern</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>The people the message goes to</source>
        <translation>Die Personen, an die die Nachricht geht</translation>
    </message>
    <message>
        <source>Takes these recipients</source>
        <translation>Übernimmt diese Empfänger</translation>
    </message>
    <message>
        <source>Closes without changing the recipients</source>
        <translation>Schließt, ohne die Empfänger zu ändern</translation>
    </message>
</context>
<context>
    <name>MailroomTool</name>
    <message>
        <source>Usage:</source>
        <translation>Aufruf:</translation>
    </message>
    <message>
        <source>the folder is empty.</source>
        <translation>der Ordner ist leer.</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;.</source>
        <translation>unbekannte Option „%1“.</translation>
    </message>
    <message>
        <source>create takes one folder.</source>
        <translation>create erwartet einen Ordner.</translation>
    </message>
    <message>
        <source>Created the mailroom %1.</source>
        <translation>Die Poststelle %1 wurde angelegt.</translation>
    </message>
    <message>
        <source>add takes a folder, a mailbox name and a display name.</source>
        <translation>add erwartet einen Ordner, einen Postfachnamen und einen Anzeigenamen.</translation>
    </message>
    <message>
        <source>Added %1 (%2).</source>
        <translation>%1 (%2) wurde hinzugefügt.</translation>
    </message>
    <message>
        <source>list takes one folder.</source>
        <translation>list erwartet einen Ordner.</translation>
    </message>
    <message>
        <source>%1 is not a mailroom.</source>
        <translation>%1 ist keine Poststelle.</translation>
    </message>
    <message>
        <source>remove takes a folder and a mailbox name (and --delete-mail to delete the mail too).</source>
        <translation>remove erwartet einen Ordner und einen Postfachnamen (und --delete-mail, um auch die Post zu löschen).</translation>
    </message>
    <message>
        <source>Removed %1 and deleted the mail.</source>
        <translation>%1 wurde entfernt und die Post gelöscht.</translation>
    </message>
    <message>
        <source>Removed %1 from the address book; the mail is kept.</source>
        <translation>%1 wurde aus dem Adressbuch entfernt; die Post bleibt erhalten.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;.</source>
        <translation>unbekannter Befehl „%1“.</translation>
    </message>
</context>
<context>
    <name>MainMsg</name>
    <message>
        <source>Find caller, company, phone or note</source>
        <translation>Anrufer, Firma, Telefon oder Notiz suchen</translation>
    </message>
    <message>
        <source>Find pending messages</source>
        <translation>Ausstehende Nachrichten suchen</translation>
    </message>
    <message>
        <source>Shows only the pending messages that hold this</source>
        <translation>Zeigt nur die ausstehenden Nachrichten, die dies enthalten</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Mark &amp;All Read</source>
        <translation>Alle als &amp;gelesen markieren</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>Anruf&amp;verlauf...</translation>
    </message>
    <message>
        <source>Calls &amp;from This Caller...</source>
        <translation>Anrufe von diesem Anr&amp;ufer...</translation>
    </message>
    <message>
        <source>Ca&amp;lls</source>
        <translation>An&amp;rufe</translation>
    </message>
    <message>
        <source>Calls from this caller</source>
        <translation>Anrufe von diesem Anrufer</translation>
    </message>
    <message>
        <source>Shows the calls from this caller</source>
        <translation>Zeigt die Anrufe von diesem Anrufer</translation>
    </message>
    <message>
        <source>&amp;Date/Time</source>
        <translation>Dat&amp;um/Zeit</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>&amp;An</translation>
    </message>
    <message>
        <source>&amp;Caller</source>
        <translation>Anru&amp;fer</translation>
    </message>
    <message>
        <source>Of</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>&amp;Phone</source>
        <translation>&amp;Telefon</translation>
    </message>
    <message>
        <source>&amp;Note</source>
        <translation>&amp;Notiz</translation>
    </message>
    <message>
        <source>Te&amp;lephoned</source>
        <translation>Hat ange&amp;rufen</translation>
    </message>
    <message>
        <source>&amp;Returned Call</source>
        <translation>Rief &amp;zurück</translation>
    </message>
    <message>
        <source>Ple&amp;ase Call</source>
        <translation>B&amp;itte anrufen</translation>
    </message>
    <message>
        <source>&amp;Will Call Back</source>
        <translation>Ruft &amp;wieder an</translation>
    </message>
    <message>
        <source>&amp;Stopped By</source>
        <translation>Kam &amp;vorbei</translation>
    </message>
    <message>
        <source>&amp;Urgent</source>
        <translation>Drin&amp;gend</translation>
    </message>
    <message>
        <source>Returned Call</source>
        <translation>Zurückgerufen</translation>
    </message>
    <message>
        <source>Left Message</source>
        <translation>AB besprochen</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Wieder anrufen</translation>
    </message>
    <message>
        <source>Forwarded</source>
        <translation>Weitergeleitet</translation>
    </message>
    <message>
        <source>Phone message</source>
        <translation>Telefonnotiz</translation>
    </message>
    <message>
        <source>While You Were Out</source>
        <translation>Während Sie weg waren</translation>
    </message>
    <message>
        <source>Pending phone messages</source>
        <translation>Ausstehende Telefonnotizen</translation>
    </message>
    <message>
        <source>Compose</source>
        <translation>Verfassen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Get New</source>
        <translation>Abrufen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Follow-Up</source>
        <translation>Erledigung</translation>
    </message>
    <message>
        <source>Forward...</source>
        <translation>Weiterleiten...</translation>
    </message>
    <message>
        <source>Pending &amp;Messages</source>
        <translation>Au&amp;sstehende Nachrichten</translation>
    </message>
    <message>
        <source>Empties the form for a new phone message</source>
        <translation>Leert das Formular für eine neue Telefonnotiz</translation>
    </message>
    <message>
        <source>Sends the phone message to the people in To</source>
        <translation>Sendet die Telefonnotiz an die Personen unter „An“</translation>
    </message>
    <message>
        <source>Saves the follow-up marks into the message</source>
        <translation>Speichert die Erledigungsvermerke in der Nachricht</translation>
    </message>
    <message>
        <source>Prints the phone message</source>
        <translation>Druckt die Telefonnotiz</translation>
    </message>
    <message>
        <source>Deletes the selected phone message</source>
        <translation>Löscht die ausgewählte Telefonnotiz</translation>
    </message>
    <message>
        <source>Looks for new phone messages now</source>
        <translation>Sucht jetzt nach neuen Telefonnotizen</translation>
    </message>
    <message>
        <source>Ends Callnote</source>
        <translation>Beendet Callnote</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Date of the call</source>
        <translation>Datum des Anrufs</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Time of the call</source>
        <translation>Uhrzeit des Anrufs</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Recipients, separated by semicolons</source>
        <translation>Empfänger, durch Semikolons getrennt</translation>
    </message>
    <message>
        <source>Recipient pick list</source>
        <translation>Empfänger-Auswahlliste</translation>
    </message>
    <message>
        <source>Opens the list of recipients to pick from</source>
        <translation>Öffnet die Liste der Empfänger zur Auswahl</translation>
    </message>
    <message>
        <source>Check names</source>
        <translation>Namen prüfen</translation>
    </message>
    <message>
        <source>Checks the names in To against the address book</source>
        <translation>Prüft die Namen unter „An“ im Adressbuch</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Opens the address book to choose recipients</source>
        <translation>Öffnet das Adressbuch zur Wahl der Empfänger</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Name of the caller</source>
        <translation>Name des Anrufers</translation>
    </message>
    <message>
        <source>Company of the caller</source>
        <translation>Firma des Anrufers</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Phone number of the caller</source>
        <translation>Telefonnummer des Anrufers</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>Dials the phone number through the modem</source>
        <translation>Wählt die Telefonnummer über das Modem</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Notiz</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Die Nachricht</translation>
    </message>
    <message>
        <source>Sender of the phone message</source>
        <translation>Absender der Telefonnotiz</translation>
    </message>
    <message>
        <source>Marks the message urgent</source>
        <translation>Markiert die Nachricht als dringend</translation>
    </message>
    <message>
        <source>What the caller did or asks</source>
        <translation>Was der Anrufer getan hat oder wünscht</translation>
    </message>
    <message>
        <source>Follow-up: %1</source>
        <translation>Erledigung: %1</translation>
    </message>
    <message>
        <source>What you have done about the message</source>
        <translation>Was Sie wegen der Nachricht unternommen haben</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Weiterleiten</translation>
    </message>
    <message>
        <source>Forwards the phone message to someone else</source>
        <translation>Leitet die Telefonnotiz an jemand anderen weiter</translation>
    </message>
    <message>
        <source>Pending Messages</source>
        <translation>Ausstehende Nachrichten</translation>
    </message>
    <message>
        <source>Each row: unread, urgent, caller, phone, date</source>
        <translation>Je Zeile: ungelesen, dringend, Anrufer, Telefon, Datum</translation>
    </message>
    <message>
        <source>Recipients picked before</source>
        <translation>Früher gewählte Empfänger</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Compose Message</source>
        <translation>Nachricht &amp;verfassen</translation>
    </message>
    <message>
        <source>Get &amp;Address</source>
        <translation>&amp;Adresse holen</translation>
    </message>
    <message>
        <source>&amp;Send Message</source>
        <translation>Nachricht &amp;senden</translation>
    </message>
    <message>
        <source>&amp;Get New Messages</source>
        <translation>&amp;Neue Nachrichten abrufen</translation>
    </message>
    <message>
        <source>Sa&amp;ve Message</source>
        <translation>Nachricht s&amp;peichern</translation>
    </message>
    <message>
        <source>&amp;Print Message</source>
        <translation>Nachricht &amp;drucken</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>C&amp;lear Callnote</source>
        <translation>&amp;Callnote leeren</translation>
    </message>
    <message>
        <source>Delete Selected &amp;Message</source>
        <translation>Markierte &amp;Nachricht löschen</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Einstellungen...</translation>
    </message>
    <message>
        <source>Recipient Pick &amp;List...</source>
        <translation>Empfänger-&amp;Auswahlliste...</translation>
    </message>
    <message>
        <source>&amp;Message Logs...</source>
        <translation>Nachrichten&amp;protokolle...</translation>
    </message>
    <message>
        <source>&amp;Caller Search...</source>
        <translation>Anrufer&amp;suche...</translation>
    </message>
    <message>
        <source>&amp;Browse Caller Database...</source>
        <translation>Anruferdatenbank &amp;durchsuchen...</translation>
    </message>
    <message>
        <source>Phone &amp;Dialer...</source>
        <translation>&amp;Telefonwähler...</translation>
    </message>
    <message>
        <source>&amp;Re-Login to Mail Server</source>
        <translation>Erneut am Mailserver an&amp;melden</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>Mail-Die&amp;nst...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>Ü&amp;ber...</translation>
    </message>
    <message>
        <source>Urgent Message</source>
        <translation>Dringende Nachricht</translation>
    </message>
    <message>
        <source>By: %1</source>
        <translation>Von: %1</translation>
    </message>
    <message>
        <source>The manual cannot be opened: the program xdg-open is missing. Install the package xdg-utils, or open this file in a web browser:</source>
        <translation>Das Handbuch kann nicht geöffnet werden: Das Programm xdg-open fehlt. Installieren Sie das Paket xdg-utils oder öffnen Sie diese Datei in einem Webbrowser:</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>The manual could not be opened. Open this file in a web browser:</source>
        <translation>Das Handbuch konnte nicht geöffnet werden. Öffnen Sie diese Datei in einem Webbrowser:</translation>
    </message>
    <message>
        <source>&amp;Take Message from Last Call</source>
        <translation>Nachricht zum &amp;letzten Anruf</translation>
    </message>
    <message>
        <source>Mail server not answering</source>
        <translation>Mailserver antwortet nicht</translation>
    </message>
    <message>
        <source>No Sent copy kept</source>
        <translation>Keine Kopie in „Gesendet“</translation>
    </message>
</context>
<context>
    <name>Notifier</name>
    <message>
        <source>&amp;Callnote</source>
        <translation>&amp;Callnote</translation>
    </message>
    <message>
        <source>Closes this notice</source>
        <translation>Schließt diesen Hinweis</translation>
    </message>
    <message>
        <source>Opens the main window at the pending messages</source>
        <translation>Öffnet das Hauptfenster bei den ausstehenden Nachrichten</translation>
    </message>
    <message>
        <source>New phone messages</source>
        <translation>Neue Telefonnotizen</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>You have %1 new phone message(s)</source>
        <translation>Sie haben %1 neue Telefonnotiz(en)</translation>
    </message>
</context>
<context>
    <name>OAuth</name>
    <message>
        <source>The sign-in was cancelled.</source>
        <translation>Die Anmeldung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The sign-in was refused.</source>
        <translation>Die Anmeldung wurde abgelehnt.</translation>
    </message>
    <message>
        <source>The sign-in was refused. (%1)</source>
        <translation>Die Anmeldung wurde abgelehnt. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server does not know this program&apos;s client id: check the client id in Options &gt; Mail Service... with whoever looks after the office&apos;s sign-in.</source>
        <translation>Der Anmeldeserver kennt die Client-ID dieses Programms nicht: Prüfen Sie die Client-ID unter Optionen &gt; Maildienst... mit der Person, die die Anmeldung des Büros betreut.</translation>
    </message>
    <message>
        <source>The sign-in server does not know this program&apos;s client id: check the client id in Options &gt; Mail Service... with whoever looks after the office&apos;s sign-in. (%1)</source>
        <translation>Der Anmeldeserver kennt die Client-ID dieses Programms nicht: Prüfen Sie die Client-ID unter Optionen &gt; Maildienst... mit der Person, die die Anmeldung des Büros betreut. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server refused (%1).</source>
        <translation>Der Anmeldeserver hat abgelehnt (%1).</translation>
    </message>
    <message>
        <source>The sign-in server refused (%1). (%2)</source>
        <translation>Der Anmeldeserver hat abgelehnt (%1). (%2)</translation>
    </message>
    <message>
        <source>The sign-in is no longer valid: sign in again.</source>
        <translation>Die Anmeldung ist nicht mehr gültig: Melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>The sign-in is no longer valid: sign in again. (%1)</source>
        <translation>Die Anmeldung ist nicht mehr gültig: Melden Sie sich erneut an. (%1)</translation>
    </message>
    <message>
        <source>The kept sign-in is no longer valid: sign in again.</source>
        <translation>Die aufbewahrte Anmeldung ist nicht mehr gültig: Melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>The kept sign-in is no longer valid: sign in again. (%1)</source>
        <translation>Die aufbewahrte Anmeldung ist nicht mehr gültig: Melden Sie sich erneut an. (%1)</translation>
    </message>
    <message>
        <source>The sign-in code is no longer valid: sign in again.</source>
        <translation>Der Anmeldecode ist nicht mehr gültig: Melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>The sign-in code is no longer valid: sign in again. (%1)</source>
        <translation>Der Anmeldecode ist nicht mehr gültig: Melden Sie sich erneut an. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server cannot be reached: %1</source>
        <translation>Der Anmeldeserver ist nicht erreichbar: %1</translation>
    </message>
    <message>
        <source>The sign-in server %1 cannot be reached: %2</source>
        <translation>Der Anmeldeserver %1 ist nicht erreichbar: %2</translation>
    </message>
    <message>
        <source>The sign-in server %1 has no OpenID configuration (HTTP %2).</source>
        <translation>Der Anmeldeserver %1 hat keine OpenID-Konfiguration (HTTP %2).</translation>
    </message>
    <message>
        <source>The sign-in server %1 names another issuer in its configuration.</source>
        <translation>Der Anmeldeserver %1 nennt in seiner Konfiguration einen anderen Aussteller.</translation>
    </message>
    <message>
        <source>The sign-in server %1 names no https sign-in addresses.</source>
        <translation>Der Anmeldeserver %1 nennt keine https-Anmeldeadressen.</translation>
    </message>
    <message>
        <source>The sign-in address %1 is not an https address.</source>
        <translation>Die Anmeldeadresse %1 ist keine https-Adresse.</translation>
    </message>
    <message>
        <source>No local port for the sign-in&apos;s answer: %1</source>
        <translation>Kein lokaler Port für die Antwort der Anmeldung: %1</translation>
    </message>
    <message>
        <source>No web browser could be opened for the sign-in.</source>
        <translation>Für die Anmeldung konnte kein Webbrowser geöffnet werden.</translation>
    </message>
    <message>
        <source>The sign-in in the web browser was not finished in time.</source>
        <translation>Die Anmeldung im Webbrowser wurde nicht rechtzeitig abgeschlossen.</translation>
    </message>
    <message>
        <source>This is not the answer Callnote waits for.</source>
        <translation>Das ist nicht die Antwort, auf die Callnote wartet.</translation>
    </message>
    <message>
        <source>The sign-in did not succeed. You may close this window.</source>
        <translation>Die Anmeldung ist nicht gelungen. Sie können dieses Fenster schließen.</translation>
    </message>
    <message>
        <source>The sign-in was refused in the web browser.</source>
        <translation>Die Anmeldung wurde im Webbrowser abgelehnt.</translation>
    </message>
    <message>
        <source>The sign-in did not succeed (%1).</source>
        <translation>Die Anmeldung ist nicht gelungen (%1).</translation>
    </message>
    <message>
        <source>Signed in. You may close this window and return to Callnote.</source>
        <translation>Angemeldet. Sie können dieses Fenster schließen und zu Callnote zurückkehren.</translation>
    </message>
    <message>
        <source>The sign-in server offers no sign-in with a code.</source>
        <translation>Der Anmeldeserver bietet keine Anmeldung mit Code an.</translation>
    </message>
    <message>
        <source>The sign-in code ran out before it was used: sign in again.</source>
        <translation>Der Anmeldecode ist abgelaufen, bevor er verwendet wurde: Melden Sie sich erneut an.</translation>
    </message>
    <message>
        <source>The sign-in server cannot be reached: %1 is not an https address.</source>
        <translation>Der Anmeldeserver ist nicht erreichbar: %1 ist keine https-Adresse.</translation>
    </message>
    <message>
        <source>The sign-in server %1 cannot be reached: %2 is not an https address.</source>
        <translation>Der Anmeldeserver %1 ist nicht erreichbar: %2 ist keine https-Adresse.</translation>
    </message>
</context>
<context>
    <name>PendingListModel</name>
    <message>
        <source>Marks</source>
        <translation>Vermerke</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Telefon</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Empfangen</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source> Action Defaults </source>
        <translation> Standardvermerke </translation>
    </message>
    <message>
        <source>Te&amp;lephoned</source>
        <translation>Hat ange&amp;rufen</translation>
    </message>
    <message>
        <source>&amp;Returned Your Call</source>
        <translation>Hat &amp;zurückgerufen</translation>
    </message>
    <message>
        <source>&amp;Please Call</source>
        <translation>Bitte zur&amp;ückrufen</translation>
    </message>
    <message>
        <source>&amp;Will Call Again</source>
        <translation>Ruft &amp;wieder an</translation>
    </message>
    <message>
        <source>Stopped B&amp;y</source>
        <translation>War persönlich &amp;da</translation>
    </message>
    <message>
        <source>&amp;Urgent</source>
        <translation>Drin&amp;gend</translation>
    </message>
    <message>
        <source> New Phone Messages </source>
        <translation> Neue Telefonnotizen </translation>
    </message>
    <message>
        <source>C&amp;heck for new messages every</source>
        <translation>Auf neue Nachrichten &amp;prüfen alle</translation>
    </message>
    <message>
        <source>minutes (0 = Never)</source>
        <translation>Minuten (0 = nie)</translation>
    </message>
    <message>
        <source>&amp;Sound chime when new phone message arrives</source>
        <translation>&amp;Signalton bei neuer Telefonnotiz</translation>
    </message>
    <message>
        <source> Other Preferences </source>
        <translation> Weitere Einstellungen </translation>
    </message>
    <message>
        <source>L&amp;aunch Callnote when message opened in Mail</source>
        <translation>Callnote beim Öffnen im &amp;Mailprogramm starten</translation>
    </message>
    <message>
        <source>Clear &amp;Callnote when Address Book is used</source>
        <translation>&amp;Callnote beim Adressbuch leeren</translation>
    </message>
    <message>
        <source>Confirm before &amp;Deleting Messages</source>
        <translation>Vor dem &amp;Löschen nachfragen</translation>
    </message>
    <message>
        <source> Desktop </source>
        <translation> Desktop </translation>
    </message>
    <message>
        <source>Desktop &amp;notifications</source>
        <translation>Desktop-&amp;Benachrichtigungen</translation>
    </message>
    <message>
        <source>Start Callnote when I log &amp;in</source>
        <translation>Callnote beim Anmelden s&amp;tarten</translation>
    </message>
    <message>
        <source>Keep running in the &amp;tray when the window is closed</source>
        <translation>Nach dem Schließen im &amp;Infobereich weiterlaufen</translation>
    </message>
    <message>
        <source>Action Defaults</source>
        <translation>Standardvermerke</translation>
    </message>
    <message>
        <source>New Phone Messages</source>
        <translation>Neue Telefonnotizen</translation>
    </message>
    <message>
        <source>Other Preferences</source>
        <translation>Weitere Einstellungen</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Ticks Telephoned on every new message</source>
        <translation>Setzt „Hat angerufen“ bei jeder neuen Nachricht</translation>
    </message>
    <message>
        <source>Ticks Returned Your Call on every new message</source>
        <translation>Setzt „Hat zurückgerufen“ bei jeder neuen Nachricht</translation>
    </message>
    <message>
        <source>Ticks Please Call on every new message</source>
        <translation>Setzt „Bitte zurückrufen“ bei jeder neuen Nachricht</translation>
    </message>
    <message>
        <source>Ticks Will Call Again on every new message</source>
        <translation>Setzt „Ruft wieder an“ bei jeder neuen Nachricht</translation>
    </message>
    <message>
        <source>Ticks Stopped By on every new message</source>
        <translation>Setzt „War persönlich da“ bei jeder neuen Nachricht</translation>
    </message>
    <message>
        <source>Marks every new message urgent</source>
        <translation>Markiert jede neue Nachricht als dringend</translation>
    </message>
    <message>
        <source>Minutes between looks for new messages; 0 never looks</source>
        <translation>Minuten zwischen den Prüfungen auf neue Nachrichten; 0 prüft nie</translation>
    </message>
    <message>
        <source>Plays a chime when a new phone message arrives</source>
        <translation>Spielt einen Signalton, wenn eine neue Telefonnotiz ankommt</translation>
    </message>
    <message>
        <source>Starts Callnote when a phone message is opened in the mail program</source>
        <translation>Startet Callnote, wenn eine Telefonnotiz im Mailprogramm geöffnet wird</translation>
    </message>
    <message>
        <source>Empties the form when the address book is opened</source>
        <translation>Leert das Formular, wenn das Adressbuch geöffnet wird</translation>
    </message>
    <message>
        <source>Asks before a phone message is deleted</source>
        <translation>Fragt nach, bevor eine Telefonnotiz gelöscht wird</translation>
    </message>
    <message>
        <source>Shows new phone messages as desktop notifications</source>
        <translation>Zeigt neue Telefonnotizen als Desktop-Benachrichtigungen</translation>
    </message>
    <message>
        <source>Starts Callnote when you log in</source>
        <translation>Startet Callnote, wenn Sie sich anmelden</translation>
    </message>
    <message>
        <source>Closing the window leaves Callnote running in the tray</source>
        <translation>Nach dem Schließen des Fensters läuft Callnote im Infobereich weiter</translation>
    </message>
    <message>
        <source>Keeps these preferences</source>
        <translation>Übernimmt diese Einstellungen</translation>
    </message>
    <message>
        <source>Closes without changing the preferences</source>
        <translation>Schließt, ohne die Einstellungen zu ändern</translation>
    </message>
    <message>
        <source>The new message interval requires a number between 0 and 9999.</source>
        <translation>Der Abstand für neue Nachrichten muss eine Zahl zwischen 0 und 9999 sein.</translation>
    </message>
    <message>
        <source>Callnote could not change its log-in entry in </source>
        <translation>Callnote konnte seinen Anmeldeeintrag nicht ändern in </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source> Incoming Calls </source>
        <translation> Eingehende Anrufe </translation>
    </message>
    <message>
        <source>Announce inco&amp;ming calls</source>
        <translation>Eingehende Anru&amp;fe anzeigen</translation>
    </message>
    <message>
        <source>Caller ID from the mod&amp;em on:</source>
        <translation>Rufnummer vom Mod&amp;em an:</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>Shows each incoming call as a notification that takes a message</source>
        <translation>Zeigt jeden eingehenden Anruf als Benachrichtigung, die eine Nachricht aufnimmt</translation>
    </message>
    <message>
        <source>The port of the modem whose caller ID announces calls</source>
        <translation>Der Anschluss des Modems, dessen Rufnummernanzeige Anrufe meldet</translation>
    </message>
</context>
<context>
    <name>PrintMsg</name>
    <message>
        <source>Print to PDF File</source>
        <translation>In PDF-Datei drucken</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>Print Message</source>
        <translation>Nachricht drucken</translation>
    </message>
    <message>
        <source>Print message on:</source>
        <translation>Nachricht drucken auf:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Printer &amp;Setup</source>
        <translation>&amp;Drucker</translation>
    </message>
    <message>
        <source>Prints the phone message on the printer shown</source>
        <translation>Druckt die Telefonnotiz auf dem angezeigten Drucker</translation>
    </message>
    <message>
        <source>Closes without printing</source>
        <translation>Schließt, ohne zu drucken</translation>
    </message>
    <message>
        <source>Picks the printer and its settings</source>
        <translation>Wählt den Drucker und seine Einstellungen</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Drucker</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>unread</source>
        <translation>ungelesen</translation>
    </message>
    <message>
        <source>read</source>
        <translation>gelesen</translation>
    </message>
    <message>
        <source>urgent</source>
        <translation>dringend</translation>
    </message>
</context>
<context>
    <name>RecordNavigator</name>
    <message>
        <source>First</source>
        <translation>Erster</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Voriger</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächster</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzter</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Call Reports</source>
        <translation>Anrufberichte</translation>
    </message>
    <message>
        <source>Calls per day</source>
        <translation>Anrufe pro Tag</translation>
    </message>
    <message>
        <source>Calls per week</source>
        <translation>Anrufe pro Woche</translation>
    </message>
    <message>
        <source>Calls per caller</source>
        <translation>Anrufe pro Anrufer</translation>
    </message>
    <message>
        <source>Calls per recipient</source>
        <translation>Anrufe pro Empfänger</translation>
    </message>
    <message>
        <source>&amp;Report:</source>
        <translation>&amp;Bericht:</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Von:</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>Bi&amp;s:</translation>
    </message>
    <message>
        <source>Export &amp;Picture...</source>
        <translation>Als Bil&amp;d exportieren...</translation>
    </message>
    <message>
        <source>Export &amp;CSV...</source>
        <translation>Als &amp;CSV exportieren...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>What the chart counts</source>
        <translation>Was das Diagramm zählt</translation>
    </message>
    <message>
        <source>The first day counted</source>
        <translation>Der erste gezählte Tag</translation>
    </message>
    <message>
        <source>The last day counted</source>
        <translation>Der letzte gezählte Tag</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Diagramm</translation>
    </message>
    <message>
        <source>The calls and follow-ups counted</source>
        <translation>Die gezählten Anrufe und Erledigungen</translation>
    </message>
    <message>
        <source>Saves the chart as a picture</source>
        <translation>Speichert das Diagramm als Bild</translation>
    </message>
    <message>
        <source>Saves the figures as a spreadsheet file</source>
        <translation>Speichert die Zahlen als Tabellendatei</translation>
    </message>
    <message>
        <source>Closes the reports</source>
        <translation>Schließt die Berichte</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>PNG-Bilder (*.png)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>CSV exportieren</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Anrufe</translation>
    </message>
    <message>
        <source>Followed up</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>The picture could not be written to %1.</source>
        <translation>Das Bild konnte nicht nach %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Woche</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Recipient</source>
        <translation>Empfänger</translation>
    </message>
    <message>
        <source>The CSV file could not be written to %1: %2</source>
        <translation>Die CSV-Datei konnte nicht nach %1 geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Rings per hour</source>
        <translation>Anrufe pro Stunde</translation>
    </message>
    <message>
        <source>Rings per day</source>
        <translation>Eingehende Anrufe pro Tag</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Eingehende Anrufe</translation>
    </message>
    <message>
        <source>Messages taken</source>
        <translation>Aufgenommene Nachrichten</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
</context>
<context>
    <name>RingsModel</name>
    <message>
        <source>Withheld</source>
        <translation>Unterdrückt</translation>
    </message>
    <message>
        <source>Out of area</source>
        <translation>Nicht verfügbar</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Desktop</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Anrufer</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Name given</source>
        <translation>Angegebener Name</translation>
    </message>
    <message>
        <source>Heard by</source>
        <translation>Gehört von</translation>
    </message>
    <message>
        <source>Message taken</source>
        <translation>Nachricht aufgenommen</translation>
    </message>
</context>
<context>
    <name>SmtpSubmit</name>
    <message>
        <source>The message may have been sent.</source>
        <translation>Die Nachricht wurde vielleicht gesendet.</translation>
    </message>
    <message>
        <source>No mail server for sending is set up (host and port).</source>
        <translation>Es ist kein Mailserver zum Senden eingerichtet (Host und Port).</translation>
    </message>
    <message>
        <source>%1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>%1 ist nur über TLS erreichbar: Die Sicherheit „none“ ist nur für die eigene Adresse dieses Computers erlaubt.</translation>
    </message>
    <message>
        <source>The message has no recipient.</source>
        <translation>Die Nachricht hat keinen Empfänger.</translation>
    </message>
    <message>
        <source>The mail library could not start.</source>
        <translation>Die Mail-Bibliothek konnte nicht starten.</translation>
    </message>
    <message>
        <source>The certificate file %1 cannot be read.</source>
        <translation>Die Zertifikatsdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>%1 did not accept the connection within %2 seconds.</source>
        <translation>%1 hat die Verbindung nicht innerhalb von %2 Sekunden angenommen.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds.</source>
        <translation>%1 hat nicht innerhalb von %2 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>The server %1 refused the recipient %2: %3</source>
        <translation>Der Server %1 hat den Empfänger %2 abgelehnt: %3</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: its names do not include the host name %2.</source>
        <translation>Das Zertifikat von %1 wurde abgelehnt: Seine Namen enthalten den Hostnamen %2 nicht.</translation>
    </message>
    <message>
        <source>The server %1 did not accept the user name or password.</source>
        <translation>Der Server %1 hat den Benutzernamen oder das Kennwort nicht angenommen.</translation>
    </message>
    <message>
        <source>No secure connection to %1: %2</source>
        <translation>Keine sichere Verbindung zu %1: %2</translation>
    </message>
    <message>
        <source>Cannot send through %1: %2</source>
        <translation>Senden über %1 nicht möglich: %2</translation>
    </message>
    <message>
        <source>The server %1 did not take the message: %2</source>
        <translation>Der Server %1 hat die Nachricht nicht angenommen: %2</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>%1: no unread phone messages</source>
        <translation>%1: keine ungelesenen Telefonnotizen</translation>
    </message>
    <message>
        <source>%1: 1 unread phone message</source>
        <translation>%1: 1 ungelesene Telefonnotiz</translation>
    </message>
    <message>
        <source>%1: %2 unread phone messages</source>
        <translation>%1: %2 ungelesene Telefonnotizen</translation>
    </message>
    <message>
        <source>&amp;Show Callnote</source>
        <translation>Callnote &amp;anzeigen</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
</context>
<context>
    <name>WaitBox</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Stops the mail call in progress</source>
        <translation>Bricht den laufenden Mailvorgang ab</translation>
    </message>
</context>
<context>
    <name>frmDataOptions</name>
    <message>
        <source>The settings file %1 could not be written.</source>
        <translation>Die Einstellungsdatei %1 konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>Caller Search Options</source>
        <translation>Optionen der Anrufersuche</translation>
    </message>
    <message>
        <source>&amp;Enable Caller Search</source>
        <translation>Anrufersuche &amp;einschalten</translation>
    </message>
    <message>
        <source>&amp;Database Directory:</source>
        <translation>&amp;Datenbankordner:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>Completes caller names from the caller database as you type</source>
        <translation>Ergänzt Anrufernamen beim Tippen aus der Anruferdatenbank</translation>
    </message>
    <message>
        <source>The folder that holds the caller database</source>
        <translation>Der Ordner mit der Anruferdatenbank</translation>
    </message>
    <message>
        <source>Keeps these options</source>
        <translation>Übernimmt diese Optionen</translation>
    </message>
    <message>
        <source>Closes without changing the options</source>
        <translation>Schließt, ohne die Optionen zu ändern</translation>
    </message>
    <message>
        <source>Picks the database folder from a list</source>
        <translation>Wählt den Datenbankordner aus einer Liste</translation>
    </message>
    <message>
        <source>Caller Search looks up matches as you type in the caller&apos;s name.  </source>
        <translation>Die Anrufersuche sucht beim Eintippen des Anrufernamens nach Treffern.  </translation>
    </message>
    <message>
        <source>Caller Search updates its database when the message is sent.</source>
        <translation>Die Anrufersuche aktualisiert ihre Datenbank, wenn die Nachricht gesendet wird.</translation>
    </message>
    <message>
        <source>You may select the directory for the caller lookup database (CNOTE.MDB).</source>
        <translation>Sie können den Ordner der Anruferdatenbank (CNOTE.MDB) wählen.</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Ordner auswählen</translation>
    </message>
    <message>
        <source>Select Directory For Caller Lookup Database (CNOTE.MDB)</source>
        <translation>Ordner für die Anruferdatenbank (CNOTE.MDB) wählen</translation>
    </message>
    <message>
        <source>The Caller Database Could Not Be Found.  Should A New Database Be Created?</source>
        <translation>Die Anruferdatenbank wurde nicht gefunden.  Soll eine neue Datenbank angelegt werden?</translation>
    </message>
    <message>
        <source>Data Access Error</source>
        <translation>Fehler beim Datenzugriff</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>frmInputBox</name>
    <message>
        <source>Enter Value</source>
        <translation>Wert eingeben</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Ihre Antwort</translation>
    </message>
    <message>
        <source>Accepts the answer</source>
        <translation>Übernimmt die Antwort</translation>
    </message>
    <message>
        <source>Closes without an answer</source>
        <translation>Schließt ohne Antwort</translation>
    </message>
</context>
<context>
    <name>frmLogOptions</name>
    <message>
        <source>(Include Full Path and File Name)</source>
        <translation>(Vollständigen Pfad und Dateinamen angeben)</translation>
    </message>
    <message>
        <source>Message Logging Options</source>
        <translation>Optionen der Nachrichtenprotokolle</translation>
    </message>
    <message>
        <source>&amp;Log Messages Sent to Others</source>
        <translation>Gesendete Nachrichten &amp;protokollieren</translation>
    </message>
    <message>
        <source>Log &amp;File:</source>
        <translation>&amp;Datei:</translation>
    </message>
    <message>
        <source>Log &amp;Received Messages When Deleted</source>
        <translation>&amp;Empfangene beim Löschen protokollieren</translation>
    </message>
    <message>
        <source>L&amp;og File:</source>
        <translation>Da&amp;tei:</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>Writes every phone message you send to a log file</source>
        <translation>Schreibt jede gesendete Telefonnotiz in eine Protokolldatei</translation>
    </message>
    <message>
        <source>The file that logs the messages you send</source>
        <translation>Die Datei, die Ihre gesendeten Nachrichten protokolliert</translation>
    </message>
    <message>
        <source>Writes a phone message you receive to a log file when it is deleted</source>
        <translation>Schreibt eine empfangene Telefonnotiz beim Löschen in eine Protokolldatei</translation>
    </message>
    <message>
        <source>The file that logs the messages you receive</source>
        <translation>Die Datei, die Ihre empfangenen Nachrichten protokolliert</translation>
    </message>
    <message>
        <source>Keeps these log options</source>
        <translation>Übernimmt diese Protokolloptionen</translation>
    </message>
    <message>
        <source>Closes without changing the log options</source>
        <translation>Schließt, ohne die Protokolloptionen zu ändern</translation>
    </message>
    <message>
        <source>Callnote can log messages that you send to others and messages that you receive to comma-delimited text files.  The log files can be read by most word processors, databases or spreadsheet programs.  Received messages are logged when the message is deleted so that your notes and follow-up activities are saved.</source>
        <translation>Callnote kann gesendete und empfangene Nachrichten in kommagetrennten Textdateien protokollieren, die fast jede Textverarbeitung, Datenbank oder Tabellenkalkulation liest.  Empfangene Nachrichten werden beim Löschen protokolliert, damit Ihre Notizen und Erledigungen erhalten bleiben.</translation>
    </message>
</context>
<context>
    <name>frmRecipients</name>
    <message>
        <source>Recipient List</source>
        <translation>Empfängerliste</translation>
    </message>
    <message>
        <source>Enter Names of Mail Recipients for Pick List</source>
        <translation>Empfängernamen für die Auswahlliste eingeben</translation>
    </message>
    <message>
        <source>&amp;Recipient Name:</source>
        <translation>&amp;Empfängername:</translation>
    </message>
    <message>
        <source>Recipient pick list</source>
        <translation>Empfänger-Auswahlliste</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>Address &amp;Book</source>
        <translation>Adress&amp;buch</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>Ent&amp;fernen</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>Fer&amp;tig</translation>
    </message>
    <message>
        <source>A name to add to the pick list</source>
        <translation>Ein Name für die Auswahlliste</translation>
    </message>
    <message>
        <source>The names offered in the main window&apos;s pick list</source>
        <translation>Die Namen in der Auswahlliste des Hauptfensters</translation>
    </message>
    <message>
        <source>Adds the name to the pick list</source>
        <translation>Fügt den Namen der Auswahlliste hinzu</translation>
    </message>
    <message>
        <source>Adds names from the address book</source>
        <translation>Fügt Namen aus dem Adressbuch hinzu</translation>
    </message>
    <message>
        <source>Removes the selected names from the pick list</source>
        <translation>Entfernt die ausgewählten Namen aus der Auswahlliste</translation>
    </message>
    <message>
        <source>Closes the pick list editor</source>
        <translation>Schließt die Bearbeitung der Auswahlliste</translation>
    </message>
</context>
<context>
    <name>frmStubNotifier</name>
    <message>
        <source>&amp;Callnote</source>
        <translation>&amp;Callnote</translation>
    </message>
    <message>
        <source>You Have a New Phone Message</source>
        <translation>Sie haben eine neue Telefonnotiz</translation>
    </message>
    <message>
        <source>Starts Callnote to read the message</source>
        <translation>Startet Callnote, um die Nachricht zu lesen</translation>
    </message>
    <message>
        <source>Closes this notice</source>
        <translation>Schließt diesen Hinweis</translation>
    </message>
    <message>
        <source>New phone message</source>
        <translation>Neue Telefonnotiz</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
</TS>
