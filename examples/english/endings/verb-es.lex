# Verbs that end in a hissing sound and add -es in the third person: push, pushes.
<V><Inf>	<>
<V><3sg>	es
<V><Past>	ed
<V><PastPart>	ed
<V><PresPart>	ing
