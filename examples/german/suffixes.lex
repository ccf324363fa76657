# The suffix transducer of the German example: singular and plural of nouns.
<N><Sg>
<N><Pl>
