<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>About</name>
    <message>
        <source>Phone messages by office mail</source>
        <translation>Messages par e-mail du bureau</translation>
    </message>
    <message>
        <source>Made by the Callnote developers</source>
        <translation>Par les développeurs de Callnote</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Closes this box</source>
        <translation>Ferme cette fenêtre</translation>
    </message>
    <message>
        <source>About Callnote</source>
        <translation>À propos de Callnote</translation>
    </message>
    <message>
        <source>The program&apos;s name, version and makers</source>
        <translation>Nom, version et auteurs du programme</translation>
    </message>
</context>
<context>
    <name>AutoDial</name>
    <message>
        <source>Autodial</source>
        <translation>Numérotation</translation>
    </message>
    <message>
        <source>&amp;Use Prefix</source>
        <translation>A&amp;vec préfixe</translation>
    </message>
    <message>
        <source>&amp;Number:</source>
        <translation>&amp;Numéro :</translation>
    </message>
    <message>
        <source>Pre&amp;fix:</source>
        <translation>Pré&amp;fixe :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Setup &gt;&gt;</source>
        <translation>&amp;Modem &gt;&gt;</translation>
    </message>
    <message>
        <source>&amp;Save Setup</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port :</translation>
    </message>
    <message>
        <source>&amp;Baud:</source>
        <translation>&amp;Bauds :</translation>
    </message>
    <message>
        <source>&amp;Dial String:</source>
        <translation>Comman&amp;de :</translation>
    </message>
    <message>
        <source>&amp;Hangup:</source>
        <translation>&amp;Raccrocher :</translation>
    </message>
    <message>
        <source>Phone &amp;app</source>
        <translation>Appli &amp;tél.</translation>
    </message>
    <message>
        <source>Dial with the phone app instead of the modem</source>
        <translation>Composer le numéro avec l&apos;application téléphone au lieu du modem</translation>
    </message>
    <message>
        <source>Dial with the phone app</source>
        <translation>Composer avec l&apos;application téléphone</translation>
    </message>
    <message>
        <source>The phone number the modem dials</source>
        <translation>Le numéro que le modem compose</translation>
    </message>
    <message>
        <source>Digits dialled before the number, such as one for an outside line</source>
        <translation>Chiffres composés avant le numéro, par exemple pour obtenir une ligne extérieure</translation>
    </message>
    <message>
        <source>Dials the prefix before the number</source>
        <translation>Compose le préfixe avant le numéro</translation>
    </message>
    <message>
        <source>Dials the number</source>
        <translation>Compose le numéro</translation>
    </message>
    <message>
        <source>Closes the dialer without dialling</source>
        <translation>Ferme le numéroteur sans composer</translation>
    </message>
    <message>
        <source>Shows the modem setup</source>
        <translation>Affiche la configuration du modem</translation>
    </message>
    <message>
        <source>The serial port the modem is on</source>
        <translation>Le port série du modem</translation>
    </message>
    <message>
        <source>The speed of the serial port</source>
        <translation>La vitesse du port série</translation>
    </message>
    <message>
        <source>The modem command that dials, put before the number</source>
        <translation>La commande du modem qui compose, placée avant le numéro</translation>
    </message>
    <message>
        <source>The modem command that hangs up</source>
        <translation>La commande du modem qui raccroche</translation>
    </message>
    <message>
        <source>Keeps the modem setup for later calls</source>
        <translation>Conserve la configuration du modem pour les appels suivants</translation>
    </message>
    <message>
        <source>Number to dial</source>
        <translation>Numéro à composer</translation>
    </message>
    <message>
        <source>The number and its prefix</source>
        <translation>Le numéro et son préfixe</translation>
    </message>
    <message>
        <source>Modem setup</source>
        <translation>Configuration du modem</translation>
    </message>
    <message>
        <source>The port, speed and commands for the modem</source>
        <translation>Le port, la vitesse et les commandes du modem</translation>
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
        <translation>En attente que %1 réponde</translation>
    </message>
    <message>
        <source>Waiting for %1 to accept the connection</source>
        <translation>En attente que %1 accepte la connexion</translation>
    </message>
    <message>
        <source>Waiting for %1 to sign you in: finish the sign-in in your web browser</source>
        <translation>En attente que %1 vous connecte : terminez la connexion dans votre navigateur web</translation>
    </message>
    <message>
        <source>Waiting for %1 to sign you in: on any device, open %2 and enter the code %3</source>
        <translation>En attente que %1 vous connecte : sur n’importe quel appareil, ouvrez %2 et saisissez le code %3</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to answer.</source>
        <translation>Annulé en attendant que %1 réponde.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to accept the connection.</source>
        <translation>Annulé en attendant que %1 accepte la connexion.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to sign you in: finish the sign-in in your web browser.</source>
        <translation>Annulé en attendant que %1 vous connecte : terminez la connexion dans votre navigateur web.</translation>
    </message>
    <message>
        <source>Cancelled while waiting for %1 to sign you in: on any device, open %2 and enter the code %3.</source>
        <translation>Annulé en attendant que %1 vous connecte : sur n’importe quel appareil, ouvrez %2 et saisissez le code %3.</translation>
    </message>
</context>
<context>
    <name>Callers</name>
    <message>
        <source>You must add a new record or quit.</source>
        <translation>Vous devez ajouter un nouvel enregistrement ou quitter.</translation>
    </message>
    <message>
        <source>Browse Callers</source>
        <translation>Parcourir les appelants</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>A&amp;jouter</translation>
    </message>
    <message>
        <source>&amp;Update</source>
        <translation>Me&amp;ttre à jour</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Précédent</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>Sui&amp;vant</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>F&amp;ind Next</source>
        <translation>&amp;Encore</translation>
    </message>
    <message>
        <source>Search String: [NONE]</source>
        <translation>Texte recherché : [AUCUN]</translation>
    </message>
    <message>
        <source>Na&amp;me:</source>
        <translation>No&amp;m :</translation>
    </message>
    <message>
        <source>C&amp;ompany:</source>
        <translation>S&amp;ociété :</translation>
    </message>
    <message>
        <source>P&amp;hone:</source>
        <translation>T&amp;éléphone :</translation>
    </message>
    <message>
        <source>Callers</source>
        <translation>Appelants</translation>
    </message>
    <message>
        <source>The caller&apos;s name</source>
        <translation>Le nom de l&apos;appelant</translation>
    </message>
    <message>
        <source>The caller&apos;s company</source>
        <translation>La société de l&apos;appelant</translation>
    </message>
    <message>
        <source>The caller&apos;s phone number</source>
        <translation>Le numéro de téléphone de l&apos;appelant</translation>
    </message>
    <message>
        <source>Starts a new caller</source>
        <translation>Crée un nouvel appelant</translation>
    </message>
    <message>
        <source>Saves the changes to this caller</source>
        <translation>Enregistre les modifications de cet appelant</translation>
    </message>
    <message>
        <source>Deletes this caller</source>
        <translation>Supprime cet appelant</translation>
    </message>
    <message>
        <source>Throws away the changes to this caller</source>
        <translation>Abandonne les modifications de cet appelant</translation>
    </message>
    <message>
        <source>Goes to the previous caller</source>
        <translation>Passe à l&apos;appelant précédent</translation>
    </message>
    <message>
        <source>Goes to the next caller</source>
        <translation>Passe à l&apos;appelant suivant</translation>
    </message>
    <message>
        <source>Closes the caller browser</source>
        <translation>Ferme la liste des appelants</translation>
    </message>
    <message>
        <source>Looks for a caller by name</source>
        <translation>Recherche un appelant par son nom</translation>
    </message>
    <message>
        <source>Looks for the next caller with the same name</source>
        <translation>Recherche le prochain appelant du même nom</translation>
    </message>
    <message>
        <source>File is Empty</source>
        <translation>Le fichier est vide</translation>
    </message>
    <message>
        <source>There is already a caller with this name.</source>
        <translation>Un appelant porte déjà ce nom.</translation>
    </message>
    <message>
        <source>Enter another name or cancel.</source>
        <translation>Saisissez un autre nom ou annulez.</translation>
    </message>
    <message>
        <source>Data Access Error</source>
        <translation>Erreur d&apos;accès aux données</translation>
    </message>
    <message>
        <source>File is empty</source>
        <translation>Le fichier est vide</translation>
    </message>
    <message>
        <source>Are you sure you want to delete this record?</source>
        <translation>Voulez-vous vraiment supprimer cet enregistrement ?</translation>
    </message>
    <message>
        <source>Delete Record</source>
        <translation>Supprimer l&apos;enregistrement</translation>
    </message>
    <message>
        <source>No record is selected.</source>
        <translation>Aucun enregistrement sélectionné.</translation>
    </message>
    <message>
        <source>You must add a new record or quit</source>
        <translation>Vous devez ajouter un nouvel enregistrement ou quitter</translation>
    </message>
    <message>
        <source>Enter name (or part of name) to find:</source>
        <translation>Nom (ou partie du nom) à rechercher :</translation>
    </message>
    <message>
        <source>Find Caller</source>
        <translation>Rechercher un appelant</translation>
    </message>
    <message>
        <source>Search String: %1</source>
        <translation>Texte recherché : %1</translation>
    </message>
    <message>
        <source>No Match</source>
        <translation>Aucune correspondance</translation>
    </message>
    <message>
        <source>Error Opening Caller Lookup Table</source>
        <translation>Erreur à l&apos;ouverture de la table des appelants</translation>
    </message>
    <message>
        <source>Database Error</source>
        <translation>Erreur de base de données</translation>
    </message>
    <message>
        <source>Err Opening Caller Database.</source>
        <translation>Erreur à l&apos;ouverture de la base des appelants.</translation>
    </message>
    <message>
        <source>Error Adding Caller to Database.</source>
        <translation>Erreur à l&apos;ajout de l&apos;appelant dans la base.</translation>
    </message>
    <message>
        <source>Error Saving Changes to Caller.</source>
        <translation>Erreur à l&apos;enregistrement des modifications de l&apos;appelant.</translation>
    </message>
    <message>
        <source>Caller Lookup cannot be enabled because the file %1 is missing</source>
        <translation>La recherche des appelants ne peut pas être activée car le fichier %1 est absent</translation>
    </message>
    <message>
        <source>Caller Lookup is not enabled.  Select &apos;Caller Lookup Options&apos; from the Options Menu to enable Caller Lookup.</source>
        <translation>La recherche d’appelants n’est pas activée.  Choisissez « Recherche d’appelants... » dans le menu Options pour l’activer.</translation>
    </message>
</context>
<context>
    <name>Desk</name>
    <message>
        <source>Invalid Message ID</source>
        <translation>Identifiant de message non valide</translation>
    </message>
    <message>
        <source>The selected phone message is invalid.</source>
        <translation>Le message téléphonique sélectionné n&apos;est pas valide.</translation>
    </message>
    <message>
        <source>%1 phone message(s) could not be marked read.  Error No.</source>
        <translation>%1 message(s) téléphonique(s) n&apos;a (n&apos;ont) pas pu être marqué(s) comme lu(s).  Erreur n°</translation>
    </message>
    <message>
        <source>Error Saving Message.  Error No. </source>
        <translation>Erreur à l&apos;enregistrement du message.  Erreur n° </translation>
    </message>
    <message>
        <source>There was an error saving this message.  Error #</source>
        <translation>Une erreur s&apos;est produite à l&apos;enregistrement de ce message.  Erreur n°</translation>
    </message>
    <message>
        <source>Select a message to delete</source>
        <translation>Sélectionnez le message à supprimer</translation>
    </message>
    <message>
        <source>Are You Sure You Want To Delete This Message?</source>
        <translation>Voulez-vous vraiment supprimer ce message ?</translation>
    </message>
    <message>
        <source>Delete Message</source>
        <translation>Supprimer le message</translation>
    </message>
    <message>
        <source>Error Deleting Message.  Error No. </source>
        <translation>Erreur à la suppression du message.  Erreur n° </translation>
    </message>
    <message>
        <source>Invalid Mail Recipient.  Try Again?</source>
        <translation>Destinataire non valide.  Réessayer ?</translation>
    </message>
    <message>
        <source>Invalid Recipient</source>
        <translation>Destinataire non valide</translation>
    </message>
    <message>
        <source>You must enter the name of the person to send this message to.</source>
        <translation>Vous devez indiquer le nom de la personne à qui envoyer ce message.</translation>
    </message>
    <message>
        <source>Invalid Name</source>
        <translation>Nom non valide</translation>
    </message>
    <message>
        <source>There was an error sending this message.  Error </source>
        <translation>Une erreur s&apos;est produite à l&apos;envoi de ce message.  Erreur </translation>
    </message>
    <message>
        <source>A phone message can go to at most 10 names.</source>
        <translation>Un message téléphonique peut aller à 10 noms au plus.</translation>
    </message>
    <message>
        <source>Error logging in to Mail session.  Error #</source>
        <translation>Erreur de connexion à la session de messagerie.  Erreur n°</translation>
    </message>
    <message>
        <source>Are you sure you need to re-login to the mail server?

You should do so only if your connection to the mail server has been lost.</source>
        <translation>Voulez-vous vraiment vous reconnecter au serveur de messagerie ?

Ne le faites que si la connexion au serveur de messagerie a été perdue.</translation>
    </message>
    <message>
        <source>Login Has Failed.</source>
        <translation>La connexion a échoué.</translation>
    </message>
    <message>
        <source>Error Reading Phone Messages.  Error No.</source>
        <translation>Erreur de lecture des messages téléphoniques.  Erreur n°</translation>
    </message>
    <message>
        <source>Error Sending Message.   Error Occurred While</source>
        <translation>Erreur à l’envoi du message.   Erreur survenue pendant</translation>
    </message>
    <message>
        <source> Checking For Recipient.   </source>
        <translation> la vérification du destinataire.   </translation>
    </message>
    <message>
        <source> Checking Time And Date Stamp.  </source>
        <translation> la vérification de la date et de l’heure.  </translation>
    </message>
    <message>
        <source> Building Recipient Structure.  </source>
        <translation> la préparation des destinataires.  </translation>
    </message>
    <message>
        <source> Setting Up the TO: List.  </source>
        <translation> la préparation de la liste À :.  </translation>
    </message>
    <message>
        <source> Getting Text of Message.  </source>
        <translation> la lecture du texte du message.  </translation>
    </message>
    <message>
        <source> Setting the Mail Message Fields.  </source>
        <translation> le remplissage des champs du message.  </translation>
    </message>
    <message>
        <source>  Calling MAPISendMail.  </source>
        <translation>  l’appel de MAPISendMail.  </translation>
    </message>
    <message>
        <source>A phone message can go to at most 10 names; the To field holds %1.</source>
        <translation>Un message téléphonique peut aller à 10 noms au plus ; le champ À en contient %1.</translation>
    </message>
</context>
<context>
    <name>GetDir</name>
    <message>
        <source>Select Directory</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Select a Directory</source>
        <translation>Choisissez un dossier</translation>
    </message>
    <message>
        <source>Dri&amp;ves:</source>
        <translation>&amp;Lecteurs :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Create &amp;Directory</source>
        <translation>Créer un &amp;dossier</translation>
    </message>
    <message>
        <source>The folders on the way to the selection and inside it</source>
        <translation>Les dossiers menant à la sélection et ceux qu’elle contient</translation>
    </message>
    <message>
        <source>The files in the selected folder</source>
        <translation>Les fichiers du dossier sélectionné</translation>
    </message>
    <message>
        <source>The drive or mounted volume to look in</source>
        <translation>Le lecteur ou volume monté où chercher</translation>
    </message>
    <message>
        <source>Opens the highlighted folder, or picks the one shown</source>
        <translation>Ouvre le dossier en surbrillance ou choisit celui affiché</translation>
    </message>
    <message>
        <source>Closes without picking a folder</source>
        <translation>Ferme sans choisir de dossier</translation>
    </message>
    <message>
        <source>Makes a new folder inside the selection</source>
        <translation>Crée un nouveau dossier dans la sélection</translation>
    </message>
    <message>
        <source>SELECTION:</source>
        <translation>SÉLECTION :</translation>
    </message>
    <message>
        <source>Directories</source>
        <translation>Dossiers</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Fichiers</translation>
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
        <translation>Créer un dossier</translation>
    </message>
    <message>
        <source>Current Directory:</source>
        <translation>Dossier actuel :</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>The name of the new folder</source>
        <translation>Le nom du nouveau dossier</translation>
    </message>
    <message>
        <source>Makes the folder</source>
        <translation>Crée le dossier</translation>
    </message>
    <message>
        <source>Closes without making a folder</source>
        <translation>Ferme sans créer de dossier</translation>
    </message>
    <message>
        <source>Directory Cannot Contain Embedded Spaces</source>
        <translation>Le nom du dossier ne peut pas contenir d&apos;espaces</translation>
    </message>
    <message>
        <source>Create Directory Error</source>
        <translation>Erreur de création du dossier</translation>
    </message>
    <message>
        <source>Unable to Create Directory</source>
        <translation>Impossible de créer le dossier</translation>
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
        <translation>Historique des appels</translation>
    </message>
    <message>
        <source>Calls from %1</source>
        <translation>Appels de %1</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Appels</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Ouvrir</translation>
    </message>
    <message>
        <source>&amp;Reports...</source>
        <translation>R&amp;apports...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Shows only the calls whose caller, company, phone or note holds this</source>
        <translation>N&apos;affiche que les appels dont l&apos;appelant, la société, le téléphone ou la note contient ce texte</translation>
    </message>
    <message>
        <source>The phone messages sent and received</source>
        <translation>Les messages téléphoniques envoyés et reçus</translation>
    </message>
    <message>
        <source>Shows the selected phone message</source>
        <translation>Affiche le message téléphonique sélectionné</translation>
    </message>
    <message>
        <source>Opens charts of the calls</source>
        <translation>Ouvre les graphiques des appels</translation>
    </message>
    <message>
        <source>Closes the call history</source>
        <translation>Ferme l&apos;historique des appels</translation>
    </message>
    <message>
        <source>1 call</source>
        <translation>1 appel</translation>
    </message>
    <message>
        <source>%1 calls</source>
        <translation>%1 appels</translation>
    </message>
    <message>
        <source>More than %1 calls</source>
        <translation>Plus de %1 appels</translation>
    </message>
    <message>
        <source>&amp;Phone Messages</source>
        <translation>&amp;Messages téléphoniques</translation>
    </message>
    <message>
        <source>Calls that rang</source>
        <translation>Appels reçus</translation>
    </message>
    <message>
        <source>Every incoming call announced, newest first</source>
        <translation>Chaque appel entrant annoncé, le plus récent en premier</translation>
    </message>
    <message>
        <source>R&amp;ings</source>
        <translation>Appels &amp;entrants</translation>
    </message>
    <message>
        <source>History pages</source>
        <translation>Pages de l&apos;historique</translation>
    </message>
    <message>
        <source>The phone messages, or the calls that rang</source>
        <translation>Les messages téléphoniques ou les appels reçus</translation>
    </message>
    <message>
        <source>Every incoming call announced</source>
        <translation>Chaque appel entrant annoncé</translation>
    </message>
    <message>
        <source>1 ring</source>
        <translation>1 appel</translation>
    </message>
    <message>
        <source>%1 rings</source>
        <translation>%1 appels</translation>
    </message>
    <message>
        <source>Res&amp;tore</source>
        <translation>Res&amp;taurer</translation>
    </message>
    <message>
        <source>Brings the selected deleted message back to the pending messages</source>
        <translation>Remet le message supprimé choisi parmi les messages en attente</translation>
    </message>
    <message>
        <source>This message is no longer in the trash and cannot be restored.</source>
        <translation>Ce message n’est plus dans la corbeille et ne peut pas être restauré.</translation>
    </message>
    <message>
        <source>Error Restoring Message.  Error No. %1</source>
        <translation>Erreur lors de la restauration du message.  Erreur n° %1</translation>
    </message>
</context>
<context>
    <name>HistoryMessageView</name>
    <message>
        <source>Sent Phone Message</source>
        <translation>Message téléphonique envoyé</translation>
    </message>
    <message>
        <source>Received Phone Message</source>
        <translation>Message téléphonique reçu</translation>
    </message>
    <message>
        <source>Urgent Message</source>
        <translation>Message urgent</translation>
    </message>
    <message>
        <source>While You Were Out</source>
        <translation>Pendant votre absence</translation>
    </message>
    <message>
        <source>Date/Time</source>
        <translation>Date/Heure</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Of</source>
        <translation>Société</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Date of the call</source>
        <translation>Date de l&apos;appel</translation>
    </message>
    <message>
        <source>Time of the call</source>
        <translation>Heure de l&apos;appel</translation>
    </message>
    <message>
        <source>Who the message was for</source>
        <translation>Destinataire du message</translation>
    </message>
    <message>
        <source>Who called</source>
        <translation>Qui a appelé</translation>
    </message>
    <message>
        <source>The caller&apos;s company</source>
        <translation>La société de l&apos;appelant</translation>
    </message>
    <message>
        <source>The caller&apos;s phone number</source>
        <translation>Le numéro de téléphone de l&apos;appelant</translation>
    </message>
    <message>
        <source>Follow-Up</source>
        <translation>Suivi</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>What the caller said</source>
        <translation>Ce que l&apos;appelant a dit</translation>
    </message>
    <message>
        <source>By %1</source>
        <translation>Par %1</translation>
    </message>
    <message>
        <source>deleted %1</source>
        <translation>supprimé le %1</translation>
    </message>
    <message>
        <source>Closes the message</source>
        <translation>Ferme le message</translation>
    </message>
</context>
<context>
    <name>HistoryModel</name>
    <message>
        <source>Sent</source>
        <translation>Envoyé</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Supprimé</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Reçu</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Quand</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Société</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>From</source>
        <translation>De</translation>
    </message>
    <message>
        <source>Follow-up</source>
        <translation>Suivi</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
</context>
<context>
    <name>HistoryStore</name>
    <message>
        <source>The call history in %1 cannot be used (%2). Phone messages still work, but calls are not recorded in the history until the file can be used.</source>
        <translation>L&apos;historique des appels dans %1 est inutilisable (%2). Les messages téléphoniques fonctionnent toujours, mais les appels ne sont plus enregistrés dans l&apos;historique tant que le fichier reste inutilisable.</translation>
    </message>
    <message>
        <source>Call History</source>
        <translation>Historique des appels</translation>
    </message>
</context>
<context>
    <name>ImapError</name>
    <message>
        <source>The server %1 does not offer STARTTLS.</source>
        <translation>Le serveur %1 ne propose pas STARTTLS.</translation>
    </message>
    <message>
        <source>Cannot connect to %1: %2</source>
        <translation>Impossible de se connecter à %1 : %2</translation>
    </message>
    <message>
        <source>No secure connection to %1: %2</source>
        <translation>Aucune connexion sécurisée avec %1 : %2</translation>
    </message>
    <message>
        <source>The server %1 does not allow logging in here.</source>
        <translation>Le serveur %1 n’autorise pas la connexion ici.</translation>
    </message>
    <message>
        <source>The server did not accept the user name or password: %1</source>
        <translation>Le serveur n’a pas accepté le nom d’utilisateur ou le mot de passe : %1</translation>
    </message>
    <message>
        <source>The server %1 does not offer signing in with a token (OAuth 2.0).</source>
        <translation>Le serveur %1 ne propose pas la connexion par jeton (OAuth 2.0).</translation>
    </message>
    <message>
        <source>The server sent a response nested too deeply.</source>
        <translation>Le serveur a envoyé une réponse trop imbriquée.</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: its names do not include the host name %2.</source>
        <translation>Le certificat de %1 a été refusé : ses noms ne comprennent pas le nom d’hôte %2.</translation>
    </message>
    <message>
        <source>The server refused %1: %2</source>
        <translation>Le serveur a refusé %1 : %2</translation>
    </message>
    <message>
        <source>The connection to %1 is closed</source>
        <translation>La connexion avec %1 est fermée</translation>
    </message>
    <message>
        <source>The connection to %1 is closed: %2</source>
        <translation>La connexion avec %1 est fermée : %2</translation>
    </message>
    <message>
        <source>The connection to %1 was lost</source>
        <translation>La connexion avec %1 a été perdue</translation>
    </message>
    <message>
        <source>The connection to %1 was lost: %2</source>
        <translation>La connexion avec %1 a été perdue : %2</translation>
    </message>
    <message>
        <source>Sending to %1 failed</source>
        <translation>L’envoi à %1 a échoué</translation>
    </message>
    <message>
        <source>Sending to %1 failed: %2</source>
        <translation>L’envoi à %1 a échoué : %2</translation>
    </message>
    <message>
        <source>Cannot connect to %1</source>
        <translation>Impossible de se connecter à %1</translation>
    </message>
    <message>
        <source>%1 did not accept the connection within %2 seconds.</source>
        <translation>%1 n’a pas accepté la connexion en %2 secondes.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the secure connection).</source>
        <translation>%1 n’a pas répondu en %2 secondes (en attente de la connexion sécurisée).</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the greeting).</source>
        <translation>%1 n’a pas répondu en %2 secondes (en attente du message d’accueil).</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds (waiting for the reply to %3).</source>
        <translation>%1 n’a pas répondu en %2 secondes (en attente de la réponse à %3).</translation>
    </message>
    <message>
        <source>The server sent more responses to one command than %1 bytes, which is not accepted.</source>
        <translation>Le serveur a envoyé plus de %1 octets de réponses à une seule commande, ce qui n’est pas accepté.</translation>
    </message>
    <message>
        <source>The server %1 closed the connection: %2</source>
        <translation>Le serveur %1 a fermé la connexion : %2</translation>
    </message>
    <message>
        <source>The server %1 turned the connection away: %2</source>
        <translation>Le serveur %1 a refusé la connexion : %2</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: %2.</source>
        <translation>Le certificat de %1 a été refusé : %2.</translation>
    </message>
    <message>
        <source>The server refused AUTHENTICATE PLAIN.</source>
        <translation>Le serveur a refusé AUTHENTICATE PLAIN.</translation>
    </message>
    <message>
        <source>The server %1 refused AUTHENTICATE %2.</source>
        <translation>Le serveur %1 a refusé AUTHENTICATE %2.</translation>
    </message>
    <message>
        <source>The server %1 did not accept the sign-in: %2</source>
        <translation>Le serveur %1 n’a pas accepté la connexion : %2</translation>
    </message>
    <message>
        <source>The server %1 did not accept the sign-in (%2): %3</source>
        <translation>Le serveur %1 n’a pas accepté la connexion (%2) : %3</translation>
    </message>
    <message>
        <source>The server %1 cannot remove single messages (no UIDPLUS).</source>
        <translation>Le serveur %1 ne peut pas supprimer des messages un par un (pas d’UIDPLUS).</translation>
    </message>
    <message>
        <source>The server %1 cannot move single messages (no MOVE, no UIDPLUS).</source>
        <translation>Le serveur %1 ne peut pas déplacer des messages un par un (ni MOVE, ni UIDPLUS).</translation>
    </message>
    <message>
        <source>No client id for the sign-in is set up: the office&apos;s client id goes into Options &gt; Mail Service... (OAuthClientId in the mail profile).</source>
        <translation>Aucun identifiant client n’est configuré pour la connexion : l’identifiant client du bureau se saisit dans Options &gt; Service de messagerie... (OAuthClientId dans le profil de messagerie).</translation>
    </message>
    <message>
        <source>Sign in again: the mail server needs a new sign-in.</source>
        <translation>Reconnectez-vous : le serveur de messagerie demande une nouvelle connexion.</translation>
    </message>
    <message>
        <source>The server announced a literal of length &quot;%1&quot;, which is not accepted (at most %2 bytes).</source>
        <translation>Le serveur a annoncé un littéral de longueur « %1 », ce qui n’est pas accepté (au plus %2 octets).</translation>
    </message>
    <message>
        <source>The server sent a response longer than %1 bytes, which is not accepted.</source>
        <translation>Le serveur a envoyé une réponse de plus de %1 octets, ce qui n’est pas accepté.</translation>
    </message>
    <message>
        <source>The server sent a line longer than %1 bytes, which is not accepted.</source>
        <translation>Le serveur a envoyé une ligne de plus de %1 octets, ce qui n’est pas accepté.</translation>
    </message>
    <message>
        <source>The server sent literals of more than %1 bytes in one response, which is not accepted.</source>
        <translation>Le serveur a envoyé des littéraux de plus de %1 octets dans une seule réponse, ce qui n’est pas accepté.</translation>
    </message>
    <message>
        <source>The server refused to make the folder %1: %2</source>
        <translation>Le serveur a refusé de créer le dossier %1 : %2</translation>
    </message>
    <message>
        <source>No mail server is set up (host and port).</source>
        <translation>Aucun serveur de messagerie n’est configuré (hôte et port).</translation>
    </message>
    <message>
        <source>%1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>%1 n’est joignable que par TLS : la sécurité « none » n’est permise que pour l’adresse propre de cet ordinateur.</translation>
    </message>
    <message>
        <source>The certificate file %1 holds no certificate.</source>
        <translation>Le fichier de certificats %1 ne contient aucun certificat.</translation>
    </message>
</context>
<context>
    <name>ImapLogonDialog</name>
    <message>
        <source>Log On to Mail Server</source>
        <translation>Connexion à la messagerie</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>S&amp;erveur :</translation>
    </message>
    <message>
        <source>&amp;User name:</source>
        <translation>&amp;Nom d&apos;utilisateur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot &amp;de passe :</translation>
    </message>
    <message>
        <source>&amp;Remember my password</source>
        <translation>&amp;Mémoriser mon mot de passe</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>&amp;Messagerie...</translation>
    </message>
    <message>
        <source>Chooses the mail service and its servers</source>
        <translation>Choisit le service de messagerie et ses serveurs</translation>
    </message>
    <message>
        <source>The name of the mail server</source>
        <translation>Le nom du serveur de messagerie</translation>
    </message>
    <message>
        <source>Your user name on the mail server</source>
        <translation>Votre nom d&apos;utilisateur sur le serveur de messagerie</translation>
    </message>
    <message>
        <source>Your password on the mail server</source>
        <translation>Votre mot de passe sur le serveur de messagerie</translation>
    </message>
    <message>
        <source>Keeps the password in the desktop&apos;s keyring</source>
        <translation>Conserve le mot de passe dans le trousseau du bureau</translation>
    </message>
    <message>
        <source>Logs on to the mail server</source>
        <translation>Se connecte au serveur de messagerie</translation>
    </message>
    <message>
        <source>Closes without logging on</source>
        <translation>Ferme sans se connecter</translation>
    </message>
</context>
<context>
    <name>ImapProfile</name>
    <message>
        <source>The mail profile&apos;s [%1] Security &quot;%2&quot; is none of tls, starttls or none.</source>
        <translation>Dans le profil de messagerie, [%1] Security « %2 » n’est ni tls, ni starttls, ni none.</translation>
    </message>
    <message>
        <source>The mail profile&apos;s [IMAP] Auth &quot;%1&quot; is neither password nor oauth2.</source>
        <translation>Dans le profil de messagerie, [IMAP] Auth « %1 » n’est ni password, ni oauth2.</translation>
    </message>
</context>
<context>
    <name>ImapService</name>
    <message>
        <source>The sign-in cannot be kept: no keyring service is running on this desktop, and the sign-in is never written to a file. Callnote will ask you to sign in again at the next start.</source>
        <translation>La connexion ne peut pas être conservée : aucun service de trousseau ne fonctionne sur ce bureau, et la connexion n&apos;est jamais écrite dans un fichier. Callnote vous demandera de vous reconnecter au prochain démarrage.</translation>
    </message>
    <message>
        <source>The password cannot be kept: no keyring service is running on this desktop. Callnote will ask for it again at the next start.</source>
        <translation>Le mot de passe ne peut pas être conservé : aucun service de trousseau ne fonctionne sur ce bureau. Callnote le redemandera au prochain démarrage.</translation>
    </message>
    <message>
        <source>The message may have been sent: %1 stopped answering after the whole message was handed over. Ask the recipient before sending it again.</source>
        <translation>Le message a peut-être été envoyé : %1 a cessé de répondre après la remise du message entier. Demandez au destinataire avant de le renvoyer.</translation>
    </message>
</context>
<context>
    <name>Launch</name>
    <message>
        <source>The option to launch Callnote when phone messages are opened in Mail could not be changed.</source>
        <translation>L&apos;option qui lance Callnote à l&apos;ouverture des messages téléphoniques dans Mail n&apos;a pas pu être modifiée.</translation>
    </message>
    <message>
        <source>You have changed the option to launch Callnote when phone messages are opened in Mail.  If Mail is currently running, this change will not take effect until Mail is re-started.</source>
        <translation>Vous avez modifié l&apos;option qui lance Callnote à l&apos;ouverture des messages téléphoniques dans Mail. Si Mail est ouvert, la modification ne prendra effet qu&apos;après son redémarrage.</translation>
    </message>
</context>
<context>
    <name>LdapDirectory</name>
    <message>
        <source>The directory %1 cannot be reached: %2</source>
        <translation>L’annuaire %1 est injoignable : %2</translation>
    </message>
    <message>
        <source>The certificate of the directory %1 was refused: it does not name the host %2.</source>
        <translation>Le certificat de l’annuaire %1 a été refusé : il ne nomme pas l’hôte %2.</translation>
    </message>
    <message>
        <source>The certificate of the directory %1 was refused: it is not trusted here (%2).</source>
        <translation>Le certificat de l’annuaire %1 a été refusé : il n’est pas reconnu ici (%2).</translation>
    </message>
    <message>
        <source>The directory server is not named in the mail profile.</source>
        <translation>Le serveur d’annuaire n’est pas indiqué dans le profil de messagerie.</translation>
    </message>
    <message>
        <source>The directory %1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>L’annuaire %1 n’est joignable que par TLS : la sécurité « none » n’est permise que pour l’adresse propre de cet ordinateur.</translation>
    </message>
    <message>
        <source>No password for the directory logon name %1 is kept in the keyring: give it in Options › Mail Service.</source>
        <translation>Aucun mot de passe pour le nom de connexion à l’annuaire %1 n’est conservé dans le trousseau : indiquez-le dans Options › Service de messagerie.</translation>
    </message>
    <message>
        <source>The directory %1 cannot be used: %2</source>
        <translation>L’annuaire %1 est inutilisable : %2</translation>
    </message>
    <message>
        <source>The certificate file %1 for the directory %2 cannot be read.</source>
        <translation>Impossible de lire le fichier de certificats %1 de l’annuaire %2.</translation>
    </message>
    <message>
        <source>No secure connection to the directory %1 can be set up: %2 %3</source>
        <translation>Impossible d’établir une connexion sécurisée avec l’annuaire %1 : %2 %3</translation>
    </message>
    <message>
        <source>No secure connection to the directory %1: %2</source>
        <translation>Aucune connexion sécurisée avec l’annuaire %1 : %2</translation>
    </message>
    <message>
        <source>The directory %1 did not accept the user name or password.</source>
        <translation>L’annuaire %1 n’a pas accepté le nom d’utilisateur ou le mot de passe.</translation>
    </message>
    <message>
        <source>The directory %1 refused the logon: %2</source>
        <translation>L’annuaire %1 a refusé la connexion : %2</translation>
    </message>
    <message>
        <source>The directory %1 did not list its people: %2</source>
        <translation>L’annuaire %1 n’a pas listé ses personnes : %2</translation>
    </message>
</context>
<context>
    <name>Logs</name>
    <message>
        <source>Error Opening Message Log File.  Message Not Logged.</source>
        <translation>Erreur à l&apos;ouverture du fichier journal.  Message non journalisé.</translation>
    </message>
    <message>
        <source>Error Writing Message to Message Log File.  Message Not Logged.</source>
        <translation>Erreur à l&apos;écriture dans le fichier journal.  Message non journalisé.</translation>
    </message>
</context>
<context>
    <name>MailService</name>
    <message>
        <source>A &amp;mailroom folder</source>
        <translation>Un &amp;dossier de courrier partagé</translation>
    </message>
    <message>
        <source>The &amp;office&apos;s mail server</source>
        <translation>Le serveur de messagerie du &amp;bureau</translation>
    </message>
    <message>
        <source>None (this computer only)</source>
        <translation>Aucune (cet ordinateur seulement)</translation>
    </message>
    <message>
        <source>%1 port</source>
        <translation>Port %1</translation>
    </message>
    <message>
        <source>%1 security</source>
        <translation>Sécurité %1</translation>
    </message>
    <message>
        <source>Mail Service</source>
        <translation>Service de messagerie</translation>
    </message>
    <message>
        <source>Test result</source>
        <translation>Résultat du test</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Tester</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Bro&amp;wse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>&amp;Folder:</source>
        <translation>D&amp;ossier :</translation>
    </message>
    <message>
        <source>Your mailbo&amp;x:</source>
        <translation>&amp;Votre boîte aux lettres :</translation>
    </message>
    <message>
        <source>Mailroom Folder</source>
        <translation>Dossier de courrier partagé</translation>
    </message>
    <message>
        <source>Sign-in kind</source>
        <translation>Type de connexion</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>The office&apos;s identity provider (OAuth 2.0)</source>
        <translation>Fournisseur d&apos;identité du bureau (OAuth 2.0)</translation>
    </message>
    <message>
        <source>as the office registered Callnote</source>
        <translation>tel que le bureau a enregistré Callnote</translation>
    </message>
    <message>
        <source>none: the system&apos;s certificates only</source>
        <translation>aucun : les certificats du système seulement</translation>
    </message>
    <message>
        <source>The office&apos;s own certificate file (PEM), trusted besides the system&apos;s</source>
        <translation>Le fichier de certificats propre au bureau (PEM), approuvé en plus de ceux du système</translation>
    </message>
    <message>
        <source>Browse for the certificate file</source>
        <translation>Rechercher le fichier de certificats</translation>
    </message>
    <message>
        <source>none: the address book file</source>
        <translation>aucun : le fichier du carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>none: anonymous</source>
        <translation>aucun : anonyme</translation>
    </message>
    <message>
        <source>OK keeps it in the keyring, never in a file.</source>
        <translation>OK le conserve dans le trousseau, jamais dans un fichier.</translation>
    </message>
    <message>
        <source>Used for the test only: the logon asks for it, and the keyring keeps it when you tick Remember there.</source>
        <translation>Sert au test seulement : la connexion le demande, et le trousseau le conserve si vous y cochez « Mémoriser ».</translation>
    </message>
    <message>
        <source>&amp;IMAP server:</source>
        <translation>S&amp;erveur IMAP :</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>Po&amp;rt :</translation>
    </message>
    <message>
        <source>S&amp;ecurity:</source>
        <translation>Sé&amp;curité :</translation>
    </message>
    <message>
        <source>IMAP &amp;user:</source>
        <translation>&amp;Utilisateur IMAP :</translation>
    </message>
    <message>
        <source>IMAP fol&amp;der:</source>
        <translation>Dossier &amp;IMAP :</translation>
    </message>
    <message>
        <source>&amp;SMTP server:</source>
        <translation>Ser&amp;veur SMTP :</translation>
    </message>
    <message>
        <source>Po&amp;rt:</source>
        <translation>P&amp;ort :</translation>
    </message>
    <message>
        <source>Securit&amp;y:</source>
        <translation>S&amp;écurité :</translation>
    </message>
    <message>
        <source>SMTP user &amp;name:</source>
        <translation>&amp;Nom d&apos;utilisateur SMTP :</translation>
    </message>
    <message>
        <source>Sign-in &amp;kind:</source>
        <translation>T&amp;ype de connexion :</translation>
    </message>
    <message>
        <source>Identity provider:</source>
        <translation>Fournisseur d&apos;identité :</translation>
    </message>
    <message>
        <source>Client id:</source>
        <translation>ID client :</translation>
    </message>
    <message>
        <source>Office&apos;s certi&amp;ficate file:</source>
        <translation>Certi&amp;ficats du bureau :</translation>
    </message>
    <message>
        <source>&amp;Address book file:</source>
        <translation>Fic&amp;hier du carnet d&apos;adresses :</translation>
    </message>
    <message>
        <source>Directory ser&amp;ver:</source>
        <translation>Serveur d&apos;&amp;annuaire :</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>Annuaire</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port :</translation>
    </message>
    <message>
        <source>Se&amp;curity:</source>
        <translation>&amp;Sécurité :</translation>
    </message>
    <message>
        <source>Directory &amp;base:</source>
        <translation>Base de &amp;l&apos;annuaire :</translation>
    </message>
    <message>
        <source>Directory &amp;logon name:</source>
        <translation>Nom de conne&amp;xion à l&apos;annuaire :</translation>
    </message>
    <message>
        <source>Directory lo&amp;gon password:</source>
        <translation>Mot de passe d&apos;accès &amp;à l&apos;annuaire :</translation>
    </message>
    <message>
        <source>Password for t&amp;he test:</source>
        <translation>&amp;Mot de passe utilisé pour le test :</translation>
    </message>
    <message>
        <source>Office&apos;s Certificate File</source>
        <translation>Fichier de certificats du bureau</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer)</source>
        <translation>Certificats (*.pem *.crt *.cer)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>kept in the keyring</source>
        <translation>conservé dans le trousseau</translation>
    </message>
    <message>
        <source>Testing</source>
        <translation>Test en cours</translation>
    </message>
    <message>
        <source>Everything worked.
</source>
        <translation>Tout a fonctionné.
</translation>
    </message>
    <message>
        <source>Not everything worked.
</source>
        <translation>Tout n&apos;a pas fonctionné.
</translation>
    </message>
    <message>
        <source>Microsoft tenant</source>
        <translation>Locataire Microsoft</translation>
    </message>
    <message>
        <source>organizations: any work or school account</source>
        <translation>organizations : tout compte professionnel ou scolaire</translation>
    </message>
    <message>
        <source>The office&apos;s directory: its domain (contoso.onmicrosoft.com) or its id</source>
        <translation>L&apos;annuaire du bureau : son domaine (contoso.onmicrosoft.com) ou son identifiant</translation>
    </message>
    <message>
        <source>Microsoft tenant:</source>
        <translation>Locataire Microsoft :</translation>
    </message>
</context>
<context>
    <name>MailServiceSetup</name>
    <message>
        <source>No mailroom folder is given.</source>
        <translation>Aucun dossier de courrier partagé n’est indiqué.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be a mailbox name.</source>
        <translation>« %1 » ne peut pas être un nom de boîte aux lettres.</translation>
    </message>
    <message>
        <source>%1 is no mailroom yet; OK makes one there, with your mailbox.</source>
        <translation>%1 n’est pas encore un dossier de courrier partagé ; OK en crée un à cet endroit, avec votre boîte aux lettres.</translation>
    </message>
    <message>
        <source>%1 is not a mailroom, and it holds other files.</source>
        <translation>%1 n’est pas un dossier de courrier partagé et contient d’autres fichiers.</translation>
    </message>
    <message>
        <source>%1 is a mailroom.</source>
        <translation>%1 est un dossier de courrier partagé.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is in it.</source>
        <translation>Votre boîte aux lettres « %1 » s’y trouve.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is not in it yet; OK adds it.</source>
        <translation>Votre boîte aux lettres « %1 » ne s’y trouve pas encore ; OK l’ajoute.</translation>
    </message>
    <message>
        <source>Your mailbox &quot;%1&quot; is not in it, and you may not add it: ask whoever looks after the mailroom to add it (callnote-mailroom add).</source>
        <translation>Votre boîte aux lettres « %1 » ne s’y trouve pas et vous ne pouvez pas l’ajouter : demandez à la personne qui gère le dossier de courrier partagé de l’ajouter (callnote-mailroom add).</translation>
    </message>
    <message>
        <source>Sign-in: no client id is given; your administrator registers Callnote and gives it.</source>
        <translation>Connexion : aucun identifiant client n’est indiqué ; votre administrateur enregistre Callnote et vous le communique.</translation>
    </message>
    <message>
        <source>Sign-in: with %1, in the web browser at logon.</source>
        <translation>Connexion : auprès de %1, dans le navigateur web à l’ouverture de session.</translation>
    </message>
    <message>
        <source>Sign-in: %1 answers, in the web browser at logon.</source>
        <translation>Connexion : %1 répond, dans le navigateur web à l’ouverture de session.</translation>
    </message>
    <message>
        <source>Sign-in: %1</source>
        <translation>Connexion : %1</translation>
    </message>
    <message>
        <source>IMAP: %1 takes the sign-in.</source>
        <translation>IMAP : %1 accepte la connexion.</translation>
    </message>
    <message>
        <source>IMAP: %1 does not offer signing in with a token.</source>
        <translation>IMAP : %1 ne propose pas la connexion par jeton.</translation>
    </message>
    <message>
        <source>The test was cancelled.</source>
        <translation>Le test a été annulé.</translation>
    </message>
    <message>
        <source>IMAP: cannot reach %1. %2</source>
        <translation>IMAP : impossible de joindre %1. %2</translation>
    </message>
    <message>
        <source>SMTP: cannot reach %1. %2</source>
        <translation>SMTP : impossible de joindre %1. %2</translation>
    </message>
    <message>
        <source>SMTP: %1 takes the sign-in.</source>
        <translation>SMTP : %1 accepte la connexion.</translation>
    </message>
    <message>
        <source>SMTP: %1 does not offer signing in with a token.</source>
        <translation>SMTP : %1 ne propose pas la connexion par jeton.</translation>
    </message>
    <message>
        <source>IMAP: logged on to %1 as %2.</source>
        <translation>IMAP : connecté à %1 en tant que %2.</translation>
    </message>
    <message>
        <source>IMAP: the folder %1 is there.</source>
        <translation>IMAP : le dossier %1 existe.</translation>
    </message>
    <message>
        <source>IMAP: cannot reach %1.</source>
        <translation>IMAP : impossible de joindre %1.</translation>
    </message>
    <message>
        <source>IMAP: no answer from %1.</source>
        <translation>IMAP : aucune réponse de %1.</translation>
    </message>
    <message>
        <source>IMAP: no secure connection to %1.</source>
        <translation>IMAP : aucune connexion sécurisée avec %1.</translation>
    </message>
    <message>
        <source>IMAP: %1 did not accept the user name or password.</source>
        <translation>IMAP : %1 n’a pas accepté le nom d’utilisateur ou le mot de passe.</translation>
    </message>
    <message>
        <source>IMAP: %1 refused.</source>
        <translation>IMAP : %1 a refusé.</translation>
    </message>
    <message>
        <source>SMTP: logged on to %1 as %2.</source>
        <translation>SMTP : connecté à %1 en tant que %2.</translation>
    </message>
    <message>
        <source>SMTP: %1</source>
        <translation>SMTP : %1</translation>
    </message>
    <message>
        <source>Address book: %1 cannot be read.</source>
        <translation>Carnet d’adresses : impossible de lire %1.</translation>
    </message>
    <message>
        <source>Directory: %1</source>
        <translation>Annuaire : %1</translation>
    </message>
    <message>
        <source>the mailroom in %1, as the mailbox &quot;%2&quot;</source>
        <translation>le dossier de courrier partagé %1, avec la boîte aux lettres « %2 »</translation>
    </message>
    <message>
        <source>the office&apos;s mail server %1, as %2</source>
        <translation>le serveur de messagerie du bureau %1, en tant que %2</translation>
    </message>
    <message>
        <source>the mailroom</source>
        <translation>le dossier de courrier partagé</translation>
    </message>
    <message>
        <source>the mail server</source>
        <translation>le serveur de messagerie</translation>
    </message>
    <message>
        <source>the service &quot;%1&quot;</source>
        <translation>le service « %1 »</translation>
    </message>
    <message>
        <source>Log on through the new mail service now?

Callnote logs off, logs on through %1, and lists the phone messages kept there.

Cancel keeps the present session; the new service is used from the next Re-Login to Mail Server or start.</source>
        <translation>Se connecter maintenant par le nouveau service de messagerie ?

Callnote se déconnecte, se reconnecte par %1 et affiche les messages téléphoniques qui y sont conservés.

Annuler garde la session en cours ; le nouveau service est utilisé à partir de la prochaine reconnexion au serveur de messagerie ou du prochain démarrage.</translation>
    </message>
    <message>
        <source>This program cannot use the mail service &quot;%1&quot;.</source>
        <translation>Ce programme ne peut pas utiliser le service de messagerie « %1 ».</translation>
    </message>
    <message>
        <source>The directory password cannot be kept: no keyring service is running on this computer, and the password is never written to a file. The directory cannot be read with that logon name until a keyring keeps it.</source>
        <translation>Le mot de passe de l’annuaire ne peut pas être conservé : aucun service de trousseau ne fonctionne sur cet ordinateur, et le mot de passe n’est jamais écrit dans un fichier. L’annuaire ne pourra pas être lu avec cet identifiant tant qu’un trousseau ne le conserve pas.</translation>
    </message>
    <message>
        <source>The mail profile %1 cannot be written; nothing was changed.</source>
        <translation>Impossible d’écrire le profil de messagerie %1 ; rien n’a été modifié.</translation>
    </message>
    <message>
        <source>This program cannot use the mail service &quot;%1&quot;; nothing was changed.</source>
        <translation>Ce programme ne peut pas utiliser le service de messagerie « %1 » ; rien n’a été modifié.</translation>
    </message>
    <message numerus="yes">
        <source>Address book: %n people.</source>
        <translation>
            <numerusform>Carnet d’adresses : %n personne.</numerusform>
            <numerusform>Carnet d’adresses : %n personnes.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Directory: %1 lists %n people.</source>
        <translation>
            <numerusform>Annuaire : %1 répertorie %n personne.</numerusform>
            <numerusform>Annuaire : %1 répertorie %n personnes.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Mailroom</name>
    <message>
        <source>%1 is not a mailroom.</source>
        <translation>%1 n’est pas un dossier de courrier partagé.</translation>
    </message>
    <message>
        <source>Cannot lock the address book of %1.</source>
        <translation>Impossible de verrouiller le carnet d’adresses de %1.</translation>
    </message>
    <message>
        <source>Cannot write the address book %1: %2</source>
        <translation>Impossible d’écrire le carnet d’adresses %1 : %2</translation>
    </message>
    <message>
        <source>No folder given.</source>
        <translation>Aucun dossier indiqué.</translation>
    </message>
    <message>
        <source>There is a mailroom in %1 already.</source>
        <translation>Il y a déjà un dossier de courrier partagé dans %1.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1.</source>
        <translation>Impossible de créer le dossier %1.</translation>
    </message>
    <message>
        <source>Cannot make the folder %1: %2</source>
        <translation>Impossible de créer le dossier %1 : %2</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 n’est pas un dossier.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mailbox name: use 1 to 64 letters, digits, &quot;.&quot;, &quot;_&quot; or &quot;-&quot;, not starting with &quot;.&quot; or &quot;-&quot;.</source>
        <translation>« %1 » n’est pas un nom de boîte aux lettres : utilisez de 1 à 64 lettres, chiffres, « . », « _ » ou « - », sans commencer par « . » ni « - ».</translation>
    </message>
    <message>
        <source>The display name must not be empty or hold control characters.</source>
        <translation>Le nom affiché ne doit pas être vide ni contenir de caractères de contrôle.</translation>
    </message>
    <message>
        <source>The mailbox &quot;%1&quot; exists already.</source>
        <translation>La boîte aux lettres « %1 » existe déjà.</translation>
    </message>
    <message>
        <source>%1 is in the way.</source>
        <translation>%1 gêne.</translation>
    </message>
    <message>
        <source>Cannot make the mailbox %1: %2</source>
        <translation>Impossible de créer la boîte aux lettres %1 : %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a mailbox name.</source>
        <translation>« %1 » n’est pas un nom de boîte aux lettres.</translation>
    </message>
    <message>
        <source>There is no mailbox &quot;%1&quot; in %2.</source>
        <translation>Il n’y a pas de boîte aux lettres « %1 » dans %2.</translation>
    </message>
    <message>
        <source>Cannot delete the mail in %1.</source>
        <translation>Impossible de supprimer le courrier de %1.</translation>
    </message>
</context>
<context>
    <name>MailroomDialogs</name>
    <message>
        <source>Mailroom Logon</source>
        <translation>Connexion au courrier partagé</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Mailroom &amp;folder:</source>
        <translation>&amp;Dossier de courrier partagé :</translation>
    </message>
    <message>
        <source>&amp;Mailbox:</source>
        <translation>&amp;Boîte aux lettres :</translation>
    </message>
    <message>
        <source>&amp;Create my mailbox: %1 (%2)</source>
        <translation>&amp;Créer ma boîte aux lettres : %1 (%2)</translation>
    </message>
    <message>
        <source>The shared folder that holds everyone&apos;s mailboxes</source>
        <translation>Le dossier partagé qui contient les boîtes aux lettres de tous</translation>
    </message>
    <message>
        <source>Picks the mailroom folder from a list</source>
        <translation>Choisit le dossier de courrier partagé dans une liste</translation>
    </message>
    <message>
        <source>Your mailbox in the mailroom</source>
        <translation>Votre boîte aux lettres dans le courrier partagé</translation>
    </message>
    <message>
        <source>Makes a mailbox for you in the mailroom</source>
        <translation>Crée une boîte aux lettres pour vous dans le courrier partagé</translation>
    </message>
    <message>
        <source>Logs on with this mailbox</source>
        <translation>Se connecte avec cette boîte aux lettres</translation>
    </message>
    <message>
        <source>Closes without logging on</source>
        <translation>Ferme sans se connecter</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>&amp;Messagerie...</translation>
    </message>
    <message>
        <source>Chooses the mail service and its servers</source>
        <translation>Choisit le service de messagerie et ses serveurs</translation>
    </message>
    <message>
        <source>Mailroom Folder</source>
        <translation>Dossier de courrier partagé</translation>
    </message>
    <message>
        <source>Check Names</source>
        <translation>Vérifier les noms</translation>
    </message>
    <message>
        <source>More than one person matches &quot;%1&quot;. Choose one:</source>
        <translation>Plusieurs personnes correspondent à « %1 ». Choisissez-en une :</translation>
    </message>
    <message>
        <source>Matching people</source>
        <translation>Personnes correspondantes</translation>
    </message>
    <message>
        <source>The people whose names match what you typed</source>
        <translation>Les personnes dont le nom correspond à votre saisie</translation>
    </message>
    <message>
        <source>Takes the selected person</source>
        <translation>Prend la personne choisie</translation>
    </message>
    <message>
        <source>Closes without choosing anyone</source>
        <translation>Ferme sans choisir personne</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Everyone you can send to</source>
        <translation>Toutes les personnes à qui vous pouvez écrire</translation>
    </message>
    <message>
        <source>&amp;To -&gt;</source>
        <translation>&amp;Pour -&gt;</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>Adds the selected people to the recipients</source>
        <translation>Ajoute les personnes choisies aux destinataires</translation>
    </message>
    <message>
        <source>Takes the selected people off the recipients</source>
        <translation>Retire les personnes choisies des destinataires</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <source>The people the message goes to</source>
        <translation>Les personnes à qui le message est envoyé</translation>
    </message>
    <message>
        <source>Takes these recipients</source>
        <translation>Prend ces destinataires</translation>
    </message>
    <message>
        <source>Closes without changing the recipients</source>
        <translation>Ferme sans changer les destinataires</translation>
    </message>
</context>
<context>
    <name>MailroomTool</name>
    <message>
        <source>Usage:</source>
        <translation>Utilisation :</translation>
    </message>
    <message>
        <source>the folder is empty.</source>
        <translation>le dossier est vide.</translation>
    </message>
    <message>
        <source>unknown option &quot;%1&quot;.</source>
        <translation>option inconnue « %1 ».</translation>
    </message>
    <message>
        <source>create takes one folder.</source>
        <translation>create attend un dossier.</translation>
    </message>
    <message>
        <source>Created the mailroom %1.</source>
        <translation>Le dossier de courrier partagé %1 a été créé.</translation>
    </message>
    <message>
        <source>add takes a folder, a mailbox name and a display name.</source>
        <translation>add attend un dossier, un nom de boîte aux lettres et un nom affiché.</translation>
    </message>
    <message>
        <source>Added %1 (%2).</source>
        <translation>%1 (%2) a été ajouté.</translation>
    </message>
    <message>
        <source>list takes one folder.</source>
        <translation>list attend un dossier.</translation>
    </message>
    <message>
        <source>%1 is not a mailroom.</source>
        <translation>%1 n’est pas un dossier de courrier partagé.</translation>
    </message>
    <message>
        <source>remove takes a folder and a mailbox name (and --delete-mail to delete the mail too).</source>
        <translation>remove attend un dossier et un nom de boîte aux lettres (et --delete-mail pour supprimer aussi le courrier).</translation>
    </message>
    <message>
        <source>Removed %1 and deleted the mail.</source>
        <translation>%1 a été retiré et son courrier supprimé.</translation>
    </message>
    <message>
        <source>Removed %1 from the address book; the mail is kept.</source>
        <translation>%1 a été retiré du carnet d’adresses ; le courrier est conservé.</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;.</source>
        <translation>commande inconnue « %1 ».</translation>
    </message>
</context>
<context>
    <name>MainMsg</name>
    <message>
        <source>Find caller, company, phone or note</source>
        <translation>Rechercher un appelant, une société, un téléphone ou une note</translation>
    </message>
    <message>
        <source>Find pending messages</source>
        <translation>Rechercher dans les messages en attente</translation>
    </message>
    <message>
        <source>Shows only the pending messages that hold this</source>
        <translation>N&apos;affiche que les messages en attente qui contiennent ce texte</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>Mark &amp;All Read</source>
        <translation>&amp;Tout marquer comme lu</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>Calls &amp;from This Caller...</source>
        <translation>Appels de &amp;cet appelant...</translation>
    </message>
    <message>
        <source>Ca&amp;lls</source>
        <translation>Appe&amp;ls</translation>
    </message>
    <message>
        <source>Calls from this caller</source>
        <translation>Appels de cet appelant</translation>
    </message>
    <message>
        <source>Shows the calls from this caller</source>
        <translation>Affiche les appels de cet appelant</translation>
    </message>
    <message>
        <source>&amp;Date/Time</source>
        <translation>Date/&amp;Heure</translation>
    </message>
    <message>
        <source>&amp;To</source>
        <translation>Po&amp;ur</translation>
    </message>
    <message>
        <source>&amp;Caller</source>
        <translation>Appe&amp;lant</translation>
    </message>
    <message>
        <source>Of</source>
        <translation>Société</translation>
    </message>
    <message>
        <source>&amp;Phone</source>
        <translation>&amp;Téléphone</translation>
    </message>
    <message>
        <source>&amp;Note</source>
        <translation>&amp;Note</translation>
    </message>
    <message>
        <source>Te&amp;lephoned</source>
        <translation>A appel&amp;é</translation>
    </message>
    <message>
        <source>&amp;Returned Call</source>
        <translation>A &amp;rappelé</translation>
    </message>
    <message>
        <source>Ple&amp;ase Call</source>
        <translation>À ra&amp;ppeler</translation>
    </message>
    <message>
        <source>&amp;Will Call Back</source>
        <translation>Rapp&amp;ellera</translation>
    </message>
    <message>
        <source>&amp;Stopped By</source>
        <translation>Est pa&amp;ssé</translation>
    </message>
    <message>
        <source>&amp;Urgent</source>
        <translation>Ur&amp;gent</translation>
    </message>
    <message>
        <source>Returned Call</source>
        <translation>Rappelé</translation>
    </message>
    <message>
        <source>Left Message</source>
        <translation>Message laissé</translation>
    </message>
    <message>
        <source>Try Again</source>
        <translation>Réessayer</translation>
    </message>
    <message>
        <source>Forwarded</source>
        <translation>Transféré</translation>
    </message>
    <message>
        <source>Phone message</source>
        <translation>Message téléphonique</translation>
    </message>
    <message>
        <source>While You Were Out</source>
        <translation>Pendant votre absence</translation>
    </message>
    <message>
        <source>Pending phone messages</source>
        <translation>Messages téléphoniques en attente</translation>
    </message>
    <message>
        <source>Compose</source>
        <translation>Rédiger</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>Get New</source>
        <translation>Relever</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Follow-Up</source>
        <translation>Suivi</translation>
    </message>
    <message>
        <source>Forward...</source>
        <translation>Transférer...</translation>
    </message>
    <message>
        <source>Pending &amp;Messages</source>
        <translation>&amp;Messages en attente</translation>
    </message>
    <message>
        <source>Empties the form for a new phone message</source>
        <translation>Vide le formulaire pour un nouveau message téléphonique</translation>
    </message>
    <message>
        <source>Sends the phone message to the people in To</source>
        <translation>Envoie le message téléphonique aux personnes indiquées dans « Pour »</translation>
    </message>
    <message>
        <source>Saves the follow-up marks into the message</source>
        <translation>Enregistre les marques de suivi dans le message</translation>
    </message>
    <message>
        <source>Prints the phone message</source>
        <translation>Imprime le message téléphonique</translation>
    </message>
    <message>
        <source>Deletes the selected phone message</source>
        <translation>Supprime le message téléphonique sélectionné</translation>
    </message>
    <message>
        <source>Looks for new phone messages now</source>
        <translation>Recherche maintenant les nouveaux messages téléphoniques</translation>
    </message>
    <message>
        <source>Ends Callnote</source>
        <translation>Quitte Callnote</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Date of the call</source>
        <translation>Date de l&apos;appel</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Time of the call</source>
        <translation>Heure de l&apos;appel</translation>
    </message>
    <message>
        <source>To</source>
        <translation>Pour</translation>
    </message>
    <message>
        <source>Recipients, separated by semicolons</source>
        <translation>Destinataires, séparés par des points-virgules</translation>
    </message>
    <message>
        <source>Recipient pick list</source>
        <translation>Liste de destinataires</translation>
    </message>
    <message>
        <source>Opens the list of recipients to pick from</source>
        <translation>Ouvre la liste des destinataires où choisir</translation>
    </message>
    <message>
        <source>Check names</source>
        <translation>Vérifier les noms</translation>
    </message>
    <message>
        <source>Checks the names in To against the address book</source>
        <translation>Vérifie les noms de « Pour » dans le carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Address book</source>
        <translation>Carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Opens the address book to choose recipients</source>
        <translation>Ouvre le carnet d&apos;adresses pour choisir les destinataires</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Name of the caller</source>
        <translation>Nom de l&apos;appelant</translation>
    </message>
    <message>
        <source>Company of the caller</source>
        <translation>Société de l&apos;appelant</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Phone number of the caller</source>
        <translation>Numéro de téléphone de l&apos;appelant</translation>
    </message>
    <message>
        <source>Dial</source>
        <translation>Composer</translation>
    </message>
    <message>
        <source>Dials the phone number through the modem</source>
        <translation>Compose le numéro par le modem</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>The message</source>
        <translation>Le message</translation>
    </message>
    <message>
        <source>Sender of the phone message</source>
        <translation>Expéditeur du message téléphonique</translation>
    </message>
    <message>
        <source>Marks the message urgent</source>
        <translation>Marque le message comme urgent</translation>
    </message>
    <message>
        <source>What the caller did or asks</source>
        <translation>Ce que l&apos;appelant a fait ou demande</translation>
    </message>
    <message>
        <source>Follow-up: %1</source>
        <translation>Suivi : %1</translation>
    </message>
    <message>
        <source>What you have done about the message</source>
        <translation>Ce que vous avez fait pour ce message</translation>
    </message>
    <message>
        <source>Forward</source>
        <translation>Transférer</translation>
    </message>
    <message>
        <source>Forwards the phone message to someone else</source>
        <translation>Transfère le message téléphonique à quelqu&apos;un d&apos;autre</translation>
    </message>
    <message>
        <source>Pending Messages</source>
        <translation>Messages en attente</translation>
    </message>
    <message>
        <source>Each row: unread, urgent, caller, phone, date</source>
        <translation>Chaque ligne : non lu, urgent, appelant, téléphone, date</translation>
    </message>
    <message>
        <source>Recipients picked before</source>
        <translation>Destinataires déjà choisis</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Compose Message</source>
        <translation>&amp;Rédiger un message</translation>
    </message>
    <message>
        <source>Get &amp;Address</source>
        <translation>Obtenir l&apos;&amp;adresse</translation>
    </message>
    <message>
        <source>&amp;Send Message</source>
        <translation>&amp;Envoyer le message</translation>
    </message>
    <message>
        <source>&amp;Get New Messages</source>
        <translation>Rele&amp;ver les nouveaux messages</translation>
    </message>
    <message>
        <source>Sa&amp;ve Message</source>
        <translation>Enre&amp;gistrer le message</translation>
    </message>
    <message>
        <source>&amp;Print Message</source>
        <translation>&amp;Imprimer le message</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>C&amp;lear Callnote</source>
        <translation>&amp;Vider Callnote</translation>
    </message>
    <message>
        <source>Delete Selected &amp;Message</source>
        <translation>Supprimer le &amp;message sélectionné</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options</translation>
    </message>
    <message>
        <source>&amp;Preferences...</source>
        <translation>&amp;Préférences...</translation>
    </message>
    <message>
        <source>Recipient Pick &amp;List...</source>
        <translation>&amp;Liste de destinataires...</translation>
    </message>
    <message>
        <source>&amp;Message Logs...</source>
        <translation>&amp;Journaux des messages...</translation>
    </message>
    <message>
        <source>&amp;Caller Search...</source>
        <translation>Recherche d&apos;&amp;appelants...</translation>
    </message>
    <message>
        <source>&amp;Browse Caller Database...</source>
        <translation>Parcourir la &amp;base des appelants...</translation>
    </message>
    <message>
        <source>Phone &amp;Dialer...</source>
        <translation>&amp;Numéroteur téléphonique...</translation>
    </message>
    <message>
        <source>&amp;Re-Login to Mail Server</source>
        <translation>Se &amp;reconnecter au serveur de messagerie</translation>
    </message>
    <message>
        <source>Mail Ser&amp;vice...</source>
        <translation>Ser&amp;vice de messagerie...</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;About...</source>
        <translation>À &amp;propos...</translation>
    </message>
    <message>
        <source>Urgent Message</source>
        <translation>Message urgent</translation>
    </message>
    <message>
        <source>By: %1</source>
        <translation>Par : %1</translation>
    </message>
    <message>
        <source>The manual cannot be opened: the program xdg-open is missing. Install the package xdg-utils, or open this file in a web browser:</source>
        <translation>Impossible d&apos;ouvrir le manuel : le programme xdg-open est absent. Installez le paquet xdg-utils ou ouvrez ce fichier dans un navigateur web :</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>The manual could not be opened. Open this file in a web browser:</source>
        <translation>Le manuel n&apos;a pas pu être ouvert. Ouvrez ce fichier dans un navigateur web :</translation>
    </message>
    <message>
        <source>&amp;Take Message from Last Call</source>
        <translation>Message du &amp;dernier appel</translation>
    </message>
    <message>
        <source>Mail server not answering</source>
        <translation>Le serveur de messagerie ne répond pas</translation>
    </message>
    <message>
        <source>No Sent copy kept</source>
        <translation>Pas de copie dans Envoyés</translation>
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
        <translation>Ferme cet avis</translation>
    </message>
    <message>
        <source>Opens the main window at the pending messages</source>
        <translation>Ouvre la fenêtre principale sur les messages en attente</translation>
    </message>
    <message>
        <source>New phone messages</source>
        <translation>Nouveaux messages téléphoniques</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>You have %1 new phone message(s)</source>
        <translation>%1 nouveau(x) message(s)</translation>
    </message>
</context>
<context>
    <name>OAuth</name>
    <message>
        <source>The sign-in was cancelled.</source>
        <translation>La connexion a été annulée.</translation>
    </message>
    <message>
        <source>The sign-in was refused.</source>
        <translation>La connexion a été refusée.</translation>
    </message>
    <message>
        <source>The sign-in was refused. (%1)</source>
        <translation>La connexion a été refusée. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server does not know this program&apos;s client id: check the client id in Options &gt; Mail Service... with whoever looks after the office&apos;s sign-in.</source>
        <translation>Le serveur de connexion ne connaît pas l’identifiant client de ce programme : vérifiez l’identifiant client dans Options &gt; Service de messagerie... avec la personne qui gère la connexion du bureau.</translation>
    </message>
    <message>
        <source>The sign-in server does not know this program&apos;s client id: check the client id in Options &gt; Mail Service... with whoever looks after the office&apos;s sign-in. (%1)</source>
        <translation>Le serveur de connexion ne connaît pas l’identifiant client de ce programme : vérifiez l’identifiant client dans Options &gt; Service de messagerie... avec la personne qui gère la connexion du bureau. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server refused (%1).</source>
        <translation>Le serveur de connexion a refusé (%1).</translation>
    </message>
    <message>
        <source>The sign-in server refused (%1). (%2)</source>
        <translation>Le serveur de connexion a refusé (%1). (%2)</translation>
    </message>
    <message>
        <source>The sign-in is no longer valid: sign in again.</source>
        <translation>La connexion n’est plus valable : reconnectez-vous.</translation>
    </message>
    <message>
        <source>The sign-in is no longer valid: sign in again. (%1)</source>
        <translation>La connexion n’est plus valable : reconnectez-vous. (%1)</translation>
    </message>
    <message>
        <source>The kept sign-in is no longer valid: sign in again.</source>
        <translation>La connexion conservée n’est plus valable : reconnectez-vous.</translation>
    </message>
    <message>
        <source>The kept sign-in is no longer valid: sign in again. (%1)</source>
        <translation>La connexion conservée n’est plus valable : reconnectez-vous. (%1)</translation>
    </message>
    <message>
        <source>The sign-in code is no longer valid: sign in again.</source>
        <translation>Le code de connexion n’est plus valable : reconnectez-vous.</translation>
    </message>
    <message>
        <source>The sign-in code is no longer valid: sign in again. (%1)</source>
        <translation>Le code de connexion n’est plus valable : reconnectez-vous. (%1)</translation>
    </message>
    <message>
        <source>The sign-in server cannot be reached: %1</source>
        <translation>Le serveur de connexion est injoignable : %1</translation>
    </message>
    <message>
        <source>The sign-in server %1 cannot be reached: %2</source>
        <translation>Le serveur de connexion %1 est injoignable : %2</translation>
    </message>
    <message>
        <source>The sign-in server %1 has no OpenID configuration (HTTP %2).</source>
        <translation>Le serveur de connexion %1 n’a pas de configuration OpenID (HTTP %2).</translation>
    </message>
    <message>
        <source>The sign-in server %1 names another issuer in its configuration.</source>
        <translation>Le serveur de connexion %1 indique un autre émetteur dans sa configuration.</translation>
    </message>
    <message>
        <source>The sign-in server %1 names no https sign-in addresses.</source>
        <translation>Le serveur de connexion %1 n’indique aucune adresse de connexion https.</translation>
    </message>
    <message>
        <source>The sign-in address %1 is not an https address.</source>
        <translation>L’adresse de connexion %1 n’est pas une adresse https.</translation>
    </message>
    <message>
        <source>No local port for the sign-in&apos;s answer: %1</source>
        <translation>Aucun port local pour la réponse de la connexion : %1</translation>
    </message>
    <message>
        <source>No web browser could be opened for the sign-in.</source>
        <translation>Aucun navigateur web n’a pu être ouvert pour la connexion.</translation>
    </message>
    <message>
        <source>The sign-in in the web browser was not finished in time.</source>
        <translation>La connexion dans le navigateur web n’a pas été terminée à temps.</translation>
    </message>
    <message>
        <source>This is not the answer Callnote waits for.</source>
        <translation>Ce n’est pas la réponse qu’attend Callnote.</translation>
    </message>
    <message>
        <source>The sign-in did not succeed. You may close this window.</source>
        <translation>La connexion n’a pas abouti. Vous pouvez fermer cette fenêtre.</translation>
    </message>
    <message>
        <source>The sign-in was refused in the web browser.</source>
        <translation>La connexion a été refusée dans le navigateur web.</translation>
    </message>
    <message>
        <source>The sign-in did not succeed (%1).</source>
        <translation>La connexion n’a pas abouti (%1).</translation>
    </message>
    <message>
        <source>Signed in. You may close this window and return to Callnote.</source>
        <translation>Connecté. Vous pouvez fermer cette fenêtre et revenir à Callnote.</translation>
    </message>
    <message>
        <source>The sign-in server offers no sign-in with a code.</source>
        <translation>Le serveur de connexion ne propose pas la connexion par code.</translation>
    </message>
    <message>
        <source>The sign-in code ran out before it was used: sign in again.</source>
        <translation>Le code de connexion a expiré avant d’être utilisé : reconnectez-vous.</translation>
    </message>
    <message>
        <source>The sign-in server cannot be reached: %1 is not an https address.</source>
        <translation>Le serveur de connexion est injoignable : %1 n’est pas une adresse https.</translation>
    </message>
    <message>
        <source>The sign-in server %1 cannot be reached: %2 is not an https address.</source>
        <translation>Le serveur de connexion %1 est injoignable : %2 n’est pas une adresse https.</translation>
    </message>
</context>
<context>
    <name>PendingListModel</name>
    <message>
        <source>Marks</source>
        <translation>Marques</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Phone</source>
        <translation>Téléphone</translation>
    </message>
    <message>
        <source>Received</source>
        <translation>Reçu</translation>
    </message>
</context>
<context>
    <name>Preferences</name>
    <message>
        <source> Action Defaults </source>
        <translation> Actions par défaut </translation>
    </message>
    <message>
        <source>Te&amp;lephoned</source>
        <translation>A a&amp;ppelé</translation>
    </message>
    <message>
        <source>&amp;Returned Your Call</source>
        <translation>A &amp;rappelé</translation>
    </message>
    <message>
        <source>&amp;Please Call</source>
        <translation>&amp;Veuillez rappeler</translation>
    </message>
    <message>
        <source>&amp;Will Call Again</source>
        <translation>Rapp&amp;ellera</translation>
    </message>
    <message>
        <source>Stopped B&amp;y</source>
        <translation>Est pa&amp;ssé</translation>
    </message>
    <message>
        <source>&amp;Urgent</source>
        <translation>Ur&amp;gent</translation>
    </message>
    <message>
        <source> New Phone Messages </source>
        <translation> Nouveaux messages téléphoniques </translation>
    </message>
    <message>
        <source>C&amp;heck for new messages every</source>
        <translation>Vérifier les nouveaux messages &amp;toutes les</translation>
    </message>
    <message>
        <source>minutes (0 = Never)</source>
        <translation>minutes (0 = jamais)</translation>
    </message>
    <message>
        <source>&amp;Sound chime when new phone message arrives</source>
        <translation>&amp;Jouer un son à l’arrivée d’un message</translation>
    </message>
    <message>
        <source> Other Preferences </source>
        <translation> Autres préférences </translation>
    </message>
    <message>
        <source>L&amp;aunch Callnote when message opened in Mail</source>
        <translation>Lancer Callnote à l’ouverture dans la &amp;messagerie</translation>
    </message>
    <message>
        <source>Clear &amp;Callnote when Address Book is used</source>
        <translation>Vider &amp;Callnote avec le carnet d’adresses</translation>
    </message>
    <message>
        <source>Confirm before &amp;Deleting Messages</source>
        <translation>Con&amp;firmer avant de supprimer</translation>
    </message>
    <message>
        <source> Desktop </source>
        <translation> Bureau </translation>
    </message>
    <message>
        <source>Desktop &amp;notifications</source>
        <translation>&amp;Notifications du bureau</translation>
    </message>
    <message>
        <source>Start Callnote when I log &amp;in</source>
        <translation>Lancer Callnote à l’ouverture de sess&amp;ion</translation>
    </message>
    <message>
        <source>Keep running in the &amp;tray when the window is closed</source>
        <translation>Rester dans la &amp;zone de notification une fois fermé</translation>
    </message>
    <message>
        <source>Action Defaults</source>
        <translation>Actions par défaut</translation>
    </message>
    <message>
        <source>New Phone Messages</source>
        <translation>Nouveaux messages téléphoniques</translation>
    </message>
    <message>
        <source>Other Preferences</source>
        <translation>Autres préférences</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Ticks Telephoned on every new message</source>
        <translation>Coche « A appelé » sur chaque nouveau message</translation>
    </message>
    <message>
        <source>Ticks Returned Your Call on every new message</source>
        <translation>Coche « A rappelé » sur chaque nouveau message</translation>
    </message>
    <message>
        <source>Ticks Please Call on every new message</source>
        <translation>Coche « Veuillez rappeler » sur chaque nouveau message</translation>
    </message>
    <message>
        <source>Ticks Will Call Again on every new message</source>
        <translation>Coche « Rappellera » sur chaque nouveau message</translation>
    </message>
    <message>
        <source>Ticks Stopped By on every new message</source>
        <translation>Coche « Est passé » sur chaque nouveau message</translation>
    </message>
    <message>
        <source>Marks every new message urgent</source>
        <translation>Marque chaque nouveau message comme urgent</translation>
    </message>
    <message>
        <source>Minutes between looks for new messages; 0 never looks</source>
        <translation>Minutes entre deux vérifications ; 0 ne vérifie jamais</translation>
    </message>
    <message>
        <source>Plays a chime when a new phone message arrives</source>
        <translation>Joue un son à l&apos;arrivée d&apos;un nouveau message téléphonique</translation>
    </message>
    <message>
        <source>Starts Callnote when a phone message is opened in the mail program</source>
        <translation>Lance Callnote quand un message téléphonique est ouvert dans la messagerie</translation>
    </message>
    <message>
        <source>Empties the form when the address book is opened</source>
        <translation>Vide le formulaire à l&apos;ouverture du carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Asks before a phone message is deleted</source>
        <translation>Demande confirmation avant de supprimer un message téléphonique</translation>
    </message>
    <message>
        <source>Shows new phone messages as desktop notifications</source>
        <translation>Affiche les nouveaux messages téléphoniques en notifications du bureau</translation>
    </message>
    <message>
        <source>Starts Callnote when you log in</source>
        <translation>Lance Callnote à l&apos;ouverture de votre session</translation>
    </message>
    <message>
        <source>Closing the window leaves Callnote running in the tray</source>
        <translation>Fermer la fenêtre laisse Callnote actif dans la zone de notification</translation>
    </message>
    <message>
        <source>Keeps these preferences</source>
        <translation>Conserve ces préférences</translation>
    </message>
    <message>
        <source>Closes without changing the preferences</source>
        <translation>Ferme sans modifier les préférences</translation>
    </message>
    <message>
        <source>The new message interval requires a number between 0 and 9999.</source>
        <translation>L&apos;intervalle des nouveaux messages doit être un nombre entre 0 et 9999.</translation>
    </message>
    <message>
        <source>Callnote could not change its log-in entry in </source>
        <translation>Callnote n&apos;a pas pu modifier son entrée de démarrage dans </translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source> Incoming Calls </source>
        <translation> Appels entrants </translation>
    </message>
    <message>
        <source>Announce inco&amp;ming calls</source>
        <translation>Annoncer les appe&amp;ls entrants</translation>
    </message>
    <message>
        <source>Caller ID from the mod&amp;em on:</source>
        <translation>Numéro de l&apos;appelant par le mo&amp;dem sur :</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Désactivé</translation>
    </message>
    <message>
        <source>Incoming Calls</source>
        <translation>Appels entrants</translation>
    </message>
    <message>
        <source>Shows each incoming call as a notification that takes a message</source>
        <translation>Affiche chaque appel entrant dans une notification qui prend un message</translation>
    </message>
    <message>
        <source>The port of the modem whose caller ID announces calls</source>
        <translation>Le port du modem dont l&apos;identification de l&apos;appelant annonce les appels</translation>
    </message>
</context>
<context>
    <name>PrintMsg</name>
    <message>
        <source>Print to PDF File</source>
        <translation>Imprimer dans un fichier PDF</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>Fichiers PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Configuration de l&apos;imprimante</translation>
    </message>
    <message>
        <source>Print Message</source>
        <translation>Imprimer le message</translation>
    </message>
    <message>
        <source>Print message on:</source>
        <translation>Imprimer le message sur :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Printer &amp;Setup</source>
        <translation>I&amp;mprimante</translation>
    </message>
    <message>
        <source>Prints the phone message on the printer shown</source>
        <translation>Imprime le message téléphonique sur l&apos;imprimante indiquée</translation>
    </message>
    <message>
        <source>Closes without printing</source>
        <translation>Ferme sans imprimer</translation>
    </message>
    <message>
        <source>Picks the printer and its settings</source>
        <translation>Choisit l&apos;imprimante et ses réglages</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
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
        <translation>non lu</translation>
    </message>
    <message>
        <source>read</source>
        <translation>lu</translation>
    </message>
    <message>
        <source>urgent</source>
        <translation>urgent</translation>
    </message>
</context>
<context>
    <name>RecordNavigator</name>
    <message>
        <source>First</source>
        <translation>Premier</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédent</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Dernier</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>Call Reports</source>
        <translation>Rapports d&apos;appels</translation>
    </message>
    <message>
        <source>Calls per day</source>
        <translation>Appels par jour</translation>
    </message>
    <message>
        <source>Calls per week</source>
        <translation>Appels par semaine</translation>
    </message>
    <message>
        <source>Calls per caller</source>
        <translation>Appels par appelant</translation>
    </message>
    <message>
        <source>Calls per recipient</source>
        <translation>Appels par destinataire</translation>
    </message>
    <message>
        <source>&amp;Report:</source>
        <translation>&amp;Rapport :</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>&amp;Du :</translation>
    </message>
    <message>
        <source>&amp;To:</source>
        <translation>&amp;Au :</translation>
    </message>
    <message>
        <source>Export &amp;Picture...</source>
        <translation>Exporter l’&amp;image...</translation>
    </message>
    <message>
        <source>Export &amp;CSV...</source>
        <translation>Exporter en &amp;CSV...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>What the chart counts</source>
        <translation>Ce que compte le graphique</translation>
    </message>
    <message>
        <source>The first day counted</source>
        <translation>Le premier jour compté</translation>
    </message>
    <message>
        <source>The last day counted</source>
        <translation>Le dernier jour compté</translation>
    </message>
    <message>
        <source>Chart</source>
        <translation>Graphique</translation>
    </message>
    <message>
        <source>The calls and follow-ups counted</source>
        <translation>Les appels et les suivis comptés</translation>
    </message>
    <message>
        <source>Saves the chart as a picture</source>
        <translation>Enregistre le graphique comme image</translation>
    </message>
    <message>
        <source>Saves the figures as a spreadsheet file</source>
        <translation>Enregistre les chiffres dans un fichier de tableur</translation>
    </message>
    <message>
        <source>Closes the reports</source>
        <translation>Ferme les rapports</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Exporter l&apos;image</translation>
    </message>
    <message>
        <source>PNG pictures (*.png)</source>
        <translation>Images PNG (*.png)</translation>
    </message>
    <message>
        <source>Export CSV</source>
        <translation>Exporter en CSV</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>Fichiers CSV (*.csv)</translation>
    </message>
    <message>
        <source>Calls</source>
        <translation>Appels</translation>
    </message>
    <message>
        <source>Followed up</source>
        <translation>Suivis</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(aucun)</translation>
    </message>
    <message>
        <source>The picture could not be written to %1.</source>
        <translation>L&apos;image n&apos;a pas pu être écrite dans %1.</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Semaine</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Recipient</source>
        <translation>Destinataire</translation>
    </message>
    <message>
        <source>The CSV file could not be written to %1: %2</source>
        <translation>Le fichier CSV n&apos;a pas pu être écrit dans %1 : %2</translation>
    </message>
    <message>
        <source>Rings per hour</source>
        <translation>Appels par heure</translation>
    </message>
    <message>
        <source>Rings per day</source>
        <translation>Appels entrants par jour</translation>
    </message>
    <message>
        <source>Rings</source>
        <translation>Appels entrants</translation>
    </message>
    <message>
        <source>Messages taken</source>
        <translation>Messages pris</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Heure</translation>
    </message>
</context>
<context>
    <name>RingsModel</name>
    <message>
        <source>Withheld</source>
        <translation>Masqué</translation>
    </message>
    <message>
        <source>Out of area</source>
        <translation>Hors zone</translation>
    </message>
    <message>
        <source>Modem</source>
        <translation>Modem</translation>
    </message>
    <message>
        <source>Desktop</source>
        <translation>Bureau</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Oui</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Quand</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Numéro</translation>
    </message>
    <message>
        <source>Caller</source>
        <translation>Appelant</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Société</translation>
    </message>
    <message>
        <source>Name given</source>
        <translation>Nom indiqué</translation>
    </message>
    <message>
        <source>Heard by</source>
        <translation>Entendu par</translation>
    </message>
    <message>
        <source>Message taken</source>
        <translation>Message pris</translation>
    </message>
</context>
<context>
    <name>SmtpSubmit</name>
    <message>
        <source>The message may have been sent.</source>
        <translation>Le message a peut-être été envoyé.</translation>
    </message>
    <message>
        <source>No mail server for sending is set up (host and port).</source>
        <translation>Aucun serveur d’envoi n’est configuré (hôte et port).</translation>
    </message>
    <message>
        <source>%1 can be reached only over TLS: the security &quot;none&quot; is allowed only for this computer&apos;s own address.</source>
        <translation>%1 n’est joignable que par TLS : la sécurité « none » n’est permise que pour l’adresse propre de cet ordinateur.</translation>
    </message>
    <message>
        <source>The message has no recipient.</source>
        <translation>Le message n’a aucun destinataire.</translation>
    </message>
    <message>
        <source>The mail library could not start.</source>
        <translation>La bibliothèque de messagerie n’a pas pu démarrer.</translation>
    </message>
    <message>
        <source>The certificate file %1 cannot be read.</source>
        <translation>Impossible de lire le fichier de certificats %1.</translation>
    </message>
    <message>
        <source>%1 did not accept the connection within %2 seconds.</source>
        <translation>%1 n’a pas accepté la connexion en %2 secondes.</translation>
    </message>
    <message>
        <source>%1 did not answer within %2 seconds.</source>
        <translation>%1 n’a pas répondu en %2 secondes.</translation>
    </message>
    <message>
        <source>The server %1 refused the recipient %2: %3</source>
        <translation>Le serveur %1 a refusé le destinataire %2 : %3</translation>
    </message>
    <message>
        <source>The certificate of %1 was refused: its names do not include the host name %2.</source>
        <translation>Le certificat de %1 a été refusé : ses noms ne comprennent pas le nom d’hôte %2.</translation>
    </message>
    <message>
        <source>The server %1 did not accept the user name or password.</source>
        <translation>Le serveur %1 n’a pas accepté le nom d’utilisateur ou le mot de passe.</translation>
    </message>
    <message>
        <source>No secure connection to %1: %2</source>
        <translation>Aucune connexion sécurisée avec %1 : %2</translation>
    </message>
    <message>
        <source>Cannot send through %1: %2</source>
        <translation>Impossible d’envoyer par %1 : %2</translation>
    </message>
    <message>
        <source>The server %1 did not take the message: %2</source>
        <translation>Le serveur %1 n’a pas accepté le message : %2</translation>
    </message>
</context>
<context>
    <name>TrayIcon</name>
    <message>
        <source>%1: no unread phone messages</source>
        <translation>%1 : aucun message téléphonique non lu</translation>
    </message>
    <message>
        <source>%1: 1 unread phone message</source>
        <translation>%1 : 1 message téléphonique non lu</translation>
    </message>
    <message>
        <source>%1: %2 unread phone messages</source>
        <translation>%1 : %2 messages téléphoniques non lus</translation>
    </message>
    <message>
        <source>&amp;Show Callnote</source>
        <translation>&amp;Afficher Callnote</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
</context>
<context>
    <name>WaitBox</name>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Stops the mail call in progress</source>
        <translation>Arrête l&apos;opération de messagerie en cours</translation>
    </message>
</context>
<context>
    <name>frmDataOptions</name>
    <message>
        <source>The settings file %1 could not be written.</source>
        <translation>Le fichier de réglages %1 n&apos;a pas pu être écrit.</translation>
    </message>
    <message>
        <source>Caller Search Options</source>
        <translation>Options de recherche des appelants</translation>
    </message>
    <message>
        <source>&amp;Enable Caller Search</source>
        <translation>Acti&amp;ver la recherche</translation>
    </message>
    <message>
        <source>&amp;Database Directory:</source>
        <translation>Dossier de la &amp;base :</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir...</translation>
    </message>
    <message>
        <source>Completes caller names from the caller database as you type</source>
        <translation>Complète les noms des appelants depuis la base pendant la saisie</translation>
    </message>
    <message>
        <source>The folder that holds the caller database</source>
        <translation>Le dossier qui contient la base des appelants</translation>
    </message>
    <message>
        <source>Keeps these options</source>
        <translation>Conserve ces options</translation>
    </message>
    <message>
        <source>Closes without changing the options</source>
        <translation>Ferme sans modifier les options</translation>
    </message>
    <message>
        <source>Picks the database folder from a list</source>
        <translation>Choisit le dossier de la base dans une liste</translation>
    </message>
    <message>
        <source>Caller Search looks up matches as you type in the caller&apos;s name.  </source>
        <translation>La recherche des appelants propose des correspondances pendant la saisie du nom de l&apos;appelant.  </translation>
    </message>
    <message>
        <source>Caller Search updates its database when the message is sent.</source>
        <translation>La recherche des appelants met sa base à jour à l&apos;envoi du message.</translation>
    </message>
    <message>
        <source>You may select the directory for the caller lookup database (CNOTE.MDB).</source>
        <translation>Vous pouvez choisir le dossier de la base des appelants (CNOTE.MDB).</translation>
    </message>
    <message>
        <source>Select Directory</source>
        <translation>Choisir un dossier</translation>
    </message>
    <message>
        <source>Select Directory For Caller Lookup Database (CNOTE.MDB)</source>
        <translation>Choisir le dossier de la base des appelants (CNOTE.MDB)</translation>
    </message>
    <message>
        <source>The Caller Database Could Not Be Found.  Should A New Database Be Created?</source>
        <translation>La base des appelants est introuvable.  Faut-il créer une nouvelle base ?</translation>
    </message>
    <message>
        <source>Data Access Error</source>
        <translation>Erreur d&apos;accès aux données</translation>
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
        <translation>Saisir une valeur</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Your answer</source>
        <translation>Votre réponse</translation>
    </message>
    <message>
        <source>Accepts the answer</source>
        <translation>Accepte la réponse</translation>
    </message>
    <message>
        <source>Closes without an answer</source>
        <translation>Ferme sans réponse</translation>
    </message>
</context>
<context>
    <name>frmLogOptions</name>
    <message>
        <source>(Include Full Path and File Name)</source>
        <translation>(Chemin complet et nom du fichier)</translation>
    </message>
    <message>
        <source>Message Logging Options</source>
        <translation>Options des journaux de messages</translation>
    </message>
    <message>
        <source>&amp;Log Messages Sent to Others</source>
        <translation>&amp;Journaliser les messages envoyés</translation>
    </message>
    <message>
        <source>Log &amp;File:</source>
        <translation>&amp;Fichier :</translation>
    </message>
    <message>
        <source>Log &amp;Received Messages When Deleted</source>
        <translation>Journaliser les messages &amp;reçus supprimés</translation>
    </message>
    <message>
        <source>L&amp;og File:</source>
        <translation>Fic&amp;hier :</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Writes every phone message you send to a log file</source>
        <translation>Écrit chaque message téléphonique envoyé dans un fichier journal</translation>
    </message>
    <message>
        <source>The file that logs the messages you send</source>
        <translation>Le fichier qui journalise les messages envoyés</translation>
    </message>
    <message>
        <source>Writes a phone message you receive to a log file when it is deleted</source>
        <translation>Écrit un message téléphonique reçu dans un fichier journal à sa suppression</translation>
    </message>
    <message>
        <source>The file that logs the messages you receive</source>
        <translation>Le fichier qui journalise les messages reçus</translation>
    </message>
    <message>
        <source>Keeps these log options</source>
        <translation>Conserve ces options de journal</translation>
    </message>
    <message>
        <source>Closes without changing the log options</source>
        <translation>Ferme sans modifier les options de journal</translation>
    </message>
    <message>
        <source>Callnote can log messages that you send to others and messages that you receive to comma-delimited text files.  The log files can be read by most word processors, databases or spreadsheet programs.  Received messages are logged when the message is deleted so that your notes and follow-up activities are saved.</source>
        <translation>Callnote peut journaliser les messages que vous envoyez et ceux que vous recevez dans des fichiers texte délimités par des virgules.  La plupart des traitements de texte, bases de données et tableurs savent les lire.  Les messages reçus sont journalisés à leur suppression, afin de conserver vos notes et vos suivis.</translation>
    </message>
</context>
<context>
    <name>frmRecipients</name>
    <message>
        <source>Recipient List</source>
        <translation>Liste de destinataires</translation>
    </message>
    <message>
        <source>Enter Names of Mail Recipients for Pick List</source>
        <translation>Saisissez les noms des destinataires de la liste</translation>
    </message>
    <message>
        <source>&amp;Recipient Name:</source>
        <translation>Nom du &amp;destinataire :</translation>
    </message>
    <message>
        <source>Recipient pick list</source>
        <translation>Liste de destinataires</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>Address &amp;Book</source>
        <translation>&amp;Carnet</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Done</source>
        <translation>&amp;Terminé</translation>
    </message>
    <message>
        <source>A name to add to the pick list</source>
        <translation>Un nom à ajouter à la liste</translation>
    </message>
    <message>
        <source>The names offered in the main window&apos;s pick list</source>
        <translation>Les noms proposés dans la liste de la fenêtre principale</translation>
    </message>
    <message>
        <source>Adds the name to the pick list</source>
        <translation>Ajoute le nom à la liste</translation>
    </message>
    <message>
        <source>Adds names from the address book</source>
        <translation>Ajoute des noms du carnet d&apos;adresses</translation>
    </message>
    <message>
        <source>Removes the selected names from the pick list</source>
        <translation>Retire les noms sélectionnés de la liste</translation>
    </message>
    <message>
        <source>Closes the pick list editor</source>
        <translation>Ferme l&apos;éditeur de la liste</translation>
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
        <translation>Nouveau message téléphonique</translation>
    </message>
    <message>
        <source>Starts Callnote to read the message</source>
        <translation>Lance Callnote pour lire le message</translation>
    </message>
    <message>
        <source>Closes this notice</source>
        <translation>Ferme cet avis</translation>
    </message>
    <message>
        <source>New phone message</source>
        <translation>Nouveau message téléphonique</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
</TS>
